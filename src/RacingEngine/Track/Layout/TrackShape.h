// TrackShape: a cross-section of the road. Its vertices, normals and
// cumulative side distances are addressed from the centre: right entries
// count upwards from the centre vertex, left entries downwards.
#pragma once
#include <cstdint>
#include <vector>

#include "RacingEngine/Common/Vector3Fx.h"

class TrackShape {
public:
    enum ESide { ES_Undefine = -1, ES_Left = 0, ES_Right = 1 };

    // Segment counts of the sides; vertices, normals and side distances in
    // stored order (left outermost first, centre at index nL).
    TrackShape(int numLeft, int numRight, std::vector<Vector3Fx> vertices, std::vector<Vector3Fx> normals,
               std::vector<fx32> sideDistances);
    TrackShape() = default;

    int getNumSegmentsEachSide(ESide side) const {
        return side == ES_Right ? mNumSegmentsRightSide : mNumSegmentsLeftSide;
    }
    // Vertex k of the side (0 is the centre, n the outermost).
    const Vector3Fx& getVertex(ESide side, int index) const;
    const Vector3Fx& getNormal(ESide side, int index) const;
    const Vector3Fx& getCenterVertex() const { return mVertices[static_cast<size_t>(mNumSegmentsLeftSide)]; }
    // Cumulative side distance to the outer end of segment k of the side.
    fx32 getSideDistance(ESide side, int segment) const;
    // The side's largest side distance (0 for a side without segments).
    fx32 getMaxSideDistance(ESide side) const;
    // Length of segment k of the side; 0 for a side other than left or right.
    fx32 getSegmentLength(ESide side, int segment) const;

    // The point at distance |d| from the centre vertex towards the side's
    // outermost vertex, not limited to the road width.
    void computeUnlimitLanePoint(ESide side, fx32 d, Vector3Fx& out) const;
    void computeUnlimitLanePoint(ESide side, fx32 d, VecFx32& out) const;
    // Unit vector from the centre vertex to the side's outermost vertex; for
    // a side without segments, the opposite of the other side's (zero when
    // neither side has one).
    Vector3Fx getShapeDir(ESide side) const;
    // The segment of the side that holds the side distance |d|, and the
    // distance into it.
    void getNearVertexIndex(ESide side, fx32 d, int* segment, fx32* offset) const;

    // Per-segment interpolation on the cross-section polyline.
    // d divided by the length of segment k (0 for a segment of length 0).
    fx32 computeDistanceFactorInSegment(ESide side, int segment, fx32 d) const;
    // The polyline point at side distance |d|, clamped to the side's width
    // (the centre vertex on a side without segments).
    void computeLanePoint(ESide side, fx32 d, VecFx32& out) const;
    // The normal interpolated the same way, normalised when not zero.
    void computeNormal(ESide side, fx32 d, VecFx32& out) const;
    // Unit vector from the outer to the inner end of the segment holding |d|
    // (zero for a side without segments or a segment of length 0).
    void computeSideNormal(ESide side, fx32 d, VecFx32& out) const;
    void computeSideNormalMiddle(ESide side, VecFx32& out) const { computeSideNormal(side, 0, out); }
    void computeSideNormalExtreme(ESide side, VecFx32& out) const { computeSideNormal(side, 2147483647, out); }
    // Follows a lane from origin along dir until it crosses the vertical
    // plane through the side's centre-to-outer line: outSide receives the
    // signed side distance of the crossing (negative on the left), outAlong
    // the distance travelled. A lane running along that line never crosses
    // it: reported, outputs unwritten.
    void computeLanePointByForwardLane(ESide side, const VecFx32& dir, const VecFx32& origin, fx32& outSide,
                                       fx32& outAlong) const;

    int16_t mNumSegmentsLeftSide = 0;
    int16_t mNumSegmentsRightSide = 0;

private:
    std::vector<Vector3Fx> mVertices;
    std::vector<Vector3Fx> mNormals;
    std::vector<fx32> mSideDistances;
};
