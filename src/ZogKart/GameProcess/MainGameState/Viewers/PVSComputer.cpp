// The visibility-set computation: faces and test points of the sections,
// the race camera's projection and the job steps.
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputer.h"

#include <cmath>
#include <cstring>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"

namespace PVS {

namespace {

// The raw 20.12 components are taken as they are, with no scaling.
Math3D::vec3 toVec(const Vector3Fx& v) { return {Fixed::fromRaw(v.x), Fixed::fromRaw(v.y), Fixed::fromRaw(v.z)}; }

// A length computed in floating point and rounded to Fixed.
Fixed roundedLength(double x, double y, double z) {
    // The sum of squares is done in double so large coordinates cannot overflow fixed point. For
    // example, (3,4,0) has length 5, which rounds to raw 20480.
    const double length = std::sqrt(x * x + y * y + z * z);
    return Fixed::fromRaw(static_cast<fx32>(std::lround(length * 4096.0)));
}

double toDouble(Fixed f) { return f.raw() / 4096.0; }

// v divided by length when the length is at least EPSILON; else v as it is.
Math3D::vec3 dividedBy(const Math3D::vec3& v, Fixed length) {
    // Lengths below EPSILON, such as a zero-length edge of a degenerate triangle, skip the
    // division.
    if (length < EPSILON) return v;
    return {v.x / length, v.y / length, v.z / length};
}

Math3D::vec3 normalised(const Math3D::vec3& v) {
    return dividedBy(v, roundedLength(toDouble(v.x), toDouble(v.y), toDouble(v.z)));
}

const Fixed kHalf = Fixed::fromRaw(2048);
// 1365/4096 is slightly under a third, so a centroid computed with it lies a little towards the
// origin.
const Fixed kThird = Fixed::fromRaw(1365);  // 1/3

}  // namespace

std::size_t PVSComputer::VertexHash::operator()(const VertexKey& k) const {
    uint64_t h = static_cast<uint32_t>(k.x);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.z);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

PVSComputer::PVSComputer() = default;

PVSComputer::~PVSComputer() { clear(); }

void PVSComputer::clear() {
    // The jobs are owned and deleted here. The current pointers are reset because they point into
    // the job list and the visible lists.
    for (TrackSectionInforPkg* job : mJobs) delete job;
    mJobs.clear();
    mUniqueVertices.clear();
    mVertexIndex.clear();
    mVisibleLists.clear();
    mCurrentJob = nullptr;
    mCurrentVisibleList = nullptr;
}

void PVSComputer::init(const Track& track) {
    mTrack = &track;
    // The image uses the member sizes, so a size changed before init is honoured.
    mImage.assign(static_cast<size_t>(mImageWidth) * static_cast<size_t>(mImageHeight), 0u);
    // Extraction calls clear, which empties the visible lists, so those lists are sized
    // afterwards. The projection needs the field of view read first.
    ExtractTrackSectionInfor(track);
    readCameraParameters();
    computeProjection();
    mVisibleLists.assign(mJobs.size(), {});
    StepToNextRenderCycle();
}

void PVSComputer::ExtractTrackSectionInfor(const Track& track) {
    clear();
    // A track without track info leaves no jobs.
    if (const TrackInfo* info = track.trackInfo()) ExtractTrackSectionInfor(*info);
}

void PVSComputer::ExtractTrackSectionInfor(const TrackInfo& info) {
    clear();
    for (int s = 0; s < info.getNumSections(); ++s)
        if (const TrackSection* section = info.getTrackSection(s)) ExtractSectionInfor(*section);
}

void PVSComputer::ExtractSectionInfor(const TrackSection& section) {
    auto* job = new TrackSectionInforPkg;
    job->mSection = &section;
    for (uint32_t f = 0; f < section.mFaceCount; ++f) {
        const VORTriangle3D t = section.ExtractTriangleFromFace(section.mFaces[f]);
        const Math3D::vec3 c[3] = {toVec(t.mV0), toVec(t.mV1), toVec(t.mV2)};
        TrackSectionFace face;
        const Math3D::vec3 e1 = normalised(c[1] - c[0]);
        const Math3D::vec3 e2 = normalised(c[2] - c[0]);
        // The normal's sign follows the face's winding: it is the cross product of edge 0→1 and
        // edge 0→2.
        face.mNormal = normalised(Math3D::cross(e1, e2));
        for (int k = 0; k < 3; ++k) face.mIndex[k] = uniqueIndex(c[k]);
        job->mFaces.push_back(face);
    }
    // The test points are made after this job's corners are indexed, since they read them from the
    // unique vertices.
    GenerateAllTestVertex(job->mFaces, job->mTestPoints);
    mJobs.push_back(job);
}

// Equal within EPSILON on every axis, which for 20.12 values means equal.
int32_t PVSComputer::uniqueIndex(const Math3D::vec3& v) {
    const VertexKey key{v.x.raw(), v.y.raw(), v.z.raw()};
    // Each new key takes the current vertex count as its index. The first vertex gets 0, a repeat
    // of it returns 0, and the next new vertex gets 1.
    auto [it, added] = mVertexIndex.try_emplace(key, static_cast<int32_t>(mUniqueVertices.size()));
    if (added) mUniqueVertices.push_back(v);
    return it->second;
}

void PVSComputer::GenerateAllTestVertex(const std::vector<TrackSectionFace>& faces, std::vector<TestInfor>& out) const {
    for (const TrackSectionFace& face : faces) {
        const Math3D::vec3& a = mUniqueVertices[static_cast<size_t>(face.mIndex[0])];
        const Math3D::vec3& b = mUniqueVertices[static_cast<size_t>(face.mIndex[1])];
        const Math3D::vec3& c = mUniqueVertices[static_cast<size_t>(face.mIndex[2])];
        const Math3D::vec3 d = a - b;
        // Only the x and z parts measure the length, so y is divided by the horizontal length too.
        // A vertical edge with no horizontal length stays undivided.
        const Math3D::vec3 direction = dividedBy(d, roundedLength(toDouble(d.x), 0.0, toDouble(d.z)));
        const Math3D::vec3 points[7] = {
            a, b, c, (a + b) * kHalf, (b + c) * kHalf, (a + c) * kHalf, (a + b + c) * kThird};
        for (const Math3D::vec3& p : points) out.push_back({p, face.mNormal, direction});
    }
}

void PVSComputer::readCameraParameters() {
    // The camera parameters come from the first player car.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* cars = srChild(root, "cars");
    const SResource* player = nullptr;
    if (cars != nullptr) {
        SArray<SResource*> list = cars->getResourceArray(MemberName("playercars"));
        if (list.getLength() > 0) player = list[0];
    }
    const SResource* common = srChild(srChild(srChild(player, "carres"), "camera"), "commonparam");
    mCameraDistance = Fixed::fromRaw(srFx32(common, "cameradistance"));
    mLookAtPositionDistance = Fixed::fromRaw(srFx32(common, "lookatpositiondistance"));
    mCameraHeight = Fixed::fromRaw(srFx32(common, "cameraheight"));
    mFov = Fixed::fromRaw(srFx32(common, "camerafov"));
}

// A right-handed perspective of the race camera. A field of view of 0 has
// no projection: the terms stay 0.
void PVSComputer::computeProjection() {
    // Zeroing first means the early return leaves an all-zero matrix.
    for (Fixed& term : mProjection) term = Fixed();
    const Fixed doubled = mFov * Fixed(2);
    const Fixed radians = doubled * (PI / Fixed(180));
    // The round trip through radians returns mFov degrees up to rounding. For example, fov 30
    // gives tan ≈ 0.577, yScale ≈ 1.732 and term 0 ≈ 1.299 at the 4:3 aspect.
    const Fixed degrees = (radians * kHalf) * (Fixed(180) / PI);
    const Fixed tangent = mFov == Fixed() ? Fixed() : tan_degree(degrees);
    if (tangent == Fixed()) {
        TRACE(
            "PVSComputer: the race camera's field of view \"camerafov\" is %d/4096 degrees, which has no "
            "projection; the projection stays empty.",
            mFov.raw());
        return;
    }
    const Fixed yScale = REAL_ONE / tangent;
    mProjection[0] = yScale / mAspect;
    mProjection[5] = yScale;
    // With near 0.1 and far 1000, term 10 ≈ -1.0001 and term 14 ≈ -0.1.
    mProjection[10] = mFarPlane / (mNearPlane - mFarPlane);
    mProjection[11] = -REAL_ONE;
    mProjection[14] = mNearPlane * mFarPlane / (mNearPlane - mFarPlane);
}

void PVSComputer::startJob(TrackSectionInforPkg* job) {
    mCurrentJob = job;
    mCurrentVisibleList = nullptr;
    // The visible lists run parallel to the jobs, so a job's list is the one at its position.
    for (size_t i = 0; i < mJobs.size(); ++i)
        if (mJobs[i] == job && i < mVisibleLists.size()) mCurrentVisibleList = &mVisibleLists[i];
    // Each job starts with zeroed counters and an empty mask.
    mCounter[0] = mCounter[1] = 0;
    std::memset(mVisibilityMask, 0, sizeof mVisibilityMask);
}

bool PVSComputer::StepToNextRenderCycle() {
    if (PVSComputerScene::sEnableSpecifyTs) {
        if (mJobs.empty()) return false;
        // An out-of-range chosen index falls back to section 0. The job is not dropped, so each
        // step restarts it with a cleared mask.
        const size_t index = PVSComputerScene::sSpecifyTsIndex < mJobs.size() ? PVSComputerScene::sSpecifyTsIndex : 0;
        startJob(mJobs[index]);
        return true;
    }
    if (mCurrentJob != nullptr) {
        const int lists =
            mTrack != nullptr && mTrack->trackInfo() != nullptr ? mTrack->trackInfo()->getNumDisplayLists() : 0;
        // Bit 0 is never filed: bit n stands for display list n-1. For example, a first byte of
        // 0x06 files lists 0 and 1.
        for (int bit = 1; bit < kMaskBits; ++bit) {
            if ((mVisibilityMask[bit / 8] & (1u << (bit % 8))) == 0) continue;
            const int index = bit - 1;
            QZK_ASSERT_MSG(index >= 0 && index < lists, "Index >= 0 && Index < DlNumber");
            if (mCurrentVisibleList != nullptr) mCurrentVisibleList->push_back({index});
        }
        // Jobs are consumed from the back. Popping only the last one keeps the earlier jobs at the
        // positions that match their visible lists.
        if (!mJobs.empty() && mJobs.back() == mCurrentJob) {
            delete mCurrentJob;
            mJobs.pop_back();
        }
        mCurrentJob = nullptr;
        mCurrentVisibleList = nullptr;
    }
    // Once no jobs remain, no job is started and the step answers false.
    if (mJobs.empty()) return false;
    startJob(mJobs.back());
    return true;
}

}  // namespace PVS
