// TrackShape: cross-section addressing, lane points and segment search.
#include "RacingEngine/Track/Layout/TrackShape.h"

#include "General/Debug/Assert.h"
#include <climits>
#include <utility>

namespace {
// |d| with the most negative value taken as the largest one.
fx32 magnitude(fx32 d) { return d == INT32_MIN ? INT32_MAX : (d < 0 ? -d : d); }
}  // namespace

TrackShape::TrackShape(int numLeft, int numRight, std::vector<Vector3Fx> vertices, std::vector<Vector3Fx> normals,
                       std::vector<fx32> sideDistances)
    : mNumSegmentsLeftSide(static_cast<int16_t>(numLeft)),
      mNumSegmentsRightSide(static_cast<int16_t>(numRight)),
      mVertices(std::move(vertices)),
      mNormals(std::move(normals)),
      mSideDistances(std::move(sideDistances)) {}

const Vector3Fx& TrackShape::getVertex(ESide side, int index) const {
    QZK_ASSERT(0 <= index && index <= getNumSegmentsEachSide(side));
    int at = mNumSegmentsLeftSide + (side == ES_Right ? index : -index);
    return mVertices[static_cast<size_t>(at)];
}

const Vector3Fx& TrackShape::getNormal(ESide side, int index) const {
    QZK_ASSERT(0 <= index && index <= getNumSegmentsEachSide(side));
    int at = mNumSegmentsLeftSide + (side == ES_Right ? index : -index);
    return mNormals[static_cast<size_t>(at)];
}

fx32 TrackShape::getSideDistance(ESide side, int segment) const {
    QZK_ASSERT(0 <= segment && segment < getNumSegmentsEachSide(side));
    // Right entries 0..nR-1 follow the centre, left entry k sits k+1 places before it.
    int at = side == ES_Right ? mNumSegmentsLeftSide + segment : mNumSegmentsLeftSide - 1 - segment;
    return mSideDistances[static_cast<size_t>(at)];
}

fx32 TrackShape::getMaxSideDistance(ESide side) const {
    int n = getNumSegmentsEachSide(side);
    return n > 0 ? getSideDistance(side, n - 1) : 0;
}

fx32 TrackShape::getSegmentLength(ESide side, int segment) const {
    if (side != ES_Left && side != ES_Right) return 0;
    fx32 end = getSideDistance(side, segment);
    return segment == 0 ? end : fxa::sub32(end, getSideDistance(side, segment - 1));
}

Vector3Fx TrackShape::getShapeDir(ESide side) const {
    // A side without segments has no outer vertex: it runs opposite to the
    // other side, so that its side distances still name points beyond the
    // centre vertex (off the road) rather than the centre itself.
    if (getNumSegmentsEachSide(side) == 0 && (side == ES_Left || side == ES_Right)) {
        const ESide other = side == ES_Left ? ES_Right : ES_Left;
        return getNumSegmentsEachSide(other) > 0 ? -getShapeDir(other) : Vector3Fx::ZERO;
    }
    Vector3Fx u = getVertex(side, getNumSegmentsEachSide(side)) - getCenterVertex();
    if (u != Vector3Fx::ZERO) u.normalize();
    return u;
}

void TrackShape::computeUnlimitLanePoint(ESide side, fx32 d, Vector3Fx& out) const {
    out = getCenterVertex() + getShapeDir(side) * magnitude(d);
}

void TrackShape::computeUnlimitLanePoint(ESide side, fx32 d, VecFx32& out) const {
    Vector3Fx p;
    computeUnlimitLanePoint(side, d, p);
    out = p;
}

void TrackShape::getNearVertexIndex(ESide side, fx32 d, int* segment, fx32* offset) const {
    fx32 m = magnitude(d);
    fx32 maxSide = getMaxSideDistance(side);
    if (m > maxSide) m = maxSide;
    int n = getNumSegmentsEachSide(side);
    int k = 0;
    while (k < n && getSideDistance(side, k) < m) ++k;
    if (segment != nullptr) *segment = k;
    if (offset != nullptr) *offset = k >= 1 ? fxa::sub32(m, getSideDistance(side, k - 1)) : m;
}
