// The visibility-set computation over one track: every track section split
// into faces over a list of unique vertices, seven test points per face,
// the race camera's projection, and the jobs (one per section) worked from
// the last section to the first, each collecting the display lists seen
// from its section in a 2048-bit mask.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class Track;
class TrackInfo;
class TrackSection;

namespace PVS {

// A ground triangle: three indices into the unique vertices and its normal.
struct TrackSectionFace {
    int32_t mIndex[3] = {0, 0, 0};
    Math3D::vec3 mNormal;
};

// A point from which a section's view is sampled.
struct TestInfor {
    Math3D::vec3 mPosition;
    Math3D::vec3 mNormal;
    Math3D::vec3 mDirection;
};

// One job: a section with its faces and test points.
struct TrackSectionInforPkg {
    const TrackSection* mSection = nullptr;
    std::vector<TrackSectionFace> mFaces;
    std::vector<TestInfor> mTestPoints;
};

// A display list seen from a section.
struct SimplePvsNode {
    int32_t mDisplayList = 0;
    bool operator==(const SimplePvsNode&) const = default;
};

class PVSComputer {
public:
    static constexpr int kImageWidth = 320;
    static constexpr int kImageHeight = 240;
    static constexpr int kMaskBits = 2048;
    static constexpr int kModePrepared = 2;
    // The projection's near plane 0.1 and far plane 1000.0.
    static constexpr fx32 kNear = 410;
    static constexpr fx32 kFar = 1000 * 4096;

    PVSComputer();
    ~PVSComputer();
    PVSComputer(const PVSComputer&) = delete;
    PVSComputer& operator=(const PVSComputer&) = delete;

    // Prepares the track: the image, the jobs, the race camera's
    // parameters and projection, one visible list per job, and the first
    // job (as a step does).
    void init(const Track& track);
    // Faces, unique vertices and test points of every section, in order.
    void ExtractTrackSectionInfor(const Track& track);
    void ExtractTrackSectionInfor(const TrackInfo& info);
    // The job of one section, appended to the job list.
    void ExtractSectionInfor(const TrackSection& section);
    // Seven test points per face: the corners, the edge midpoints 0-1, 1-2
    // and 0-2, and the centroid, each with the face's normal and the
    // ground-plane direction of corner 0 - corner 1.
    void GenerateAllTestVertex(const std::vector<TrackSectionFace>& faces, std::vector<TestInfor>& out) const;
    // Files the mask of the current job into its visible list and drops the
    // job; then the last job becomes current. False when none is left. With
    // the chosen-section setting the chosen job stays current.
    bool StepToNextRenderCycle();
    // Empties the jobs, the vertices and the lists.
    void clear();

    int32_t mMode = 0;
    int32_t mImageWidth = kImageWidth;
    int32_t mImageHeight = kImageHeight;
    std::vector<uint32_t> mImage;
    Fixed mFov;
    Fixed mAspect = Fixed::fromRaw(320 * 4096 / 240);
    Fixed mNearPlane = Fixed::fromRaw(kNear);
    Fixed mFarPlane = Fixed::fromRaw(kFar);
    Fixed mProjection[16];  // row-major 4 x 4
    Fixed mCameraDistance;
    Fixed mLookAtPositionDistance;
    Fixed mCameraHeight;
    std::vector<Math3D::vec3> mUniqueVertices;
    std::vector<TrackSectionInforPkg*> mJobs;
    std::vector<std::vector<SimplePvsNode>> mVisibleLists;
    TrackSectionInforPkg* mCurrentJob = nullptr;
    std::vector<SimplePvsNode>* mCurrentVisibleList = nullptr;
    int32_t mCounter[2] = {0, 0};
    uint8_t mVisibilityMask[kMaskBits / 8] = {};

private:
    struct VertexKey {
        fx32 x, y, z;
        bool operator==(const VertexKey&) const = default;
    };
    struct VertexHash {
        std::size_t operator()(const VertexKey& k) const;
    };
    // The index of v among the unique vertices, appended when new.
    int32_t uniqueIndex(const Math3D::vec3& v);
    void readCameraParameters();
    void computeProjection();
    void startJob(TrackSectionInforPkg* job);

    const Track* mTrack = nullptr;
    std::unordered_map<VertexKey, int32_t, VertexHash> mVertexIndex;
};

}  // namespace PVS
