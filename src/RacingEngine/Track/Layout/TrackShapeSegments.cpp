// TrackShape: interpolation within the segments of a side (lane points,
// normals and side normals on the polyline) and the meeting of a lane with
// a side's centre-to-outer line.
#include "RacingEngine/Track/Layout/TrackShape.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"

namespace {
// The segment holding |d| and the distance into it; false for a side
// without segments, where no segment (and no vertex beyond the centre) exists.
bool segmentOf(const TrackShape& shape, TrackShape::ESide side, fx32 d, int& segment, fx32& offset) {
    if (shape.getNumSegmentsEachSide(side) <= 0) return false;
    shape.getNearVertexIndex(side, d, &segment, &offset);
    return true;
}
}  // namespace

fx32 TrackShape::computeDistanceFactorInSegment(ESide side, int segment, fx32 d) const {
    QZK_ASSERT_MSG(0 <= segment && segment < getNumSegmentsEachSide(side),
                   "0<=segment&&segment<getNumSegmentsEachSide(side)");
    fx32 length = getSegmentLength(side, segment);
    return length != 0 ? FX_DivAsync(d, length) : 0;
}

void TrackShape::computeLanePoint(ESide side, fx32 d, VecFx32& out) const {
    int k = 0;
    fx32 offset = 0;
    if (!segmentOf(*this, side, d, k, offset)) {
        out = getCenterVertex();
        return;
    }
    fx32 t = computeDistanceFactorInSegment(side, k, offset);
    const Vector3Fx& a = getVertex(side, k);
    out = a + (getVertex(side, k + 1) - a) * t;
}

void TrackShape::computeNormal(ESide side, fx32 d, VecFx32& out) const {
    int k = 0;
    fx32 offset = 0;
    Vector3Fx n = getNormal(side, 0);
    if (segmentOf(*this, side, d, k, offset)) {
        fx32 t = computeDistanceFactorInSegment(side, k, offset);
        const Vector3Fx& a = getNormal(side, k);
        n = a + (getNormal(side, k + 1) - a) * t;
    }
    out = n;
    if (n != Vector3Fx::ZERO) gSafeNormalize(&out, &out);
}

void TrackShape::computeSideNormal(ESide side, fx32 d, VecFx32& out) const {
    int k = 0;
    fx32 offset = 0;
    out = Vector3Fx::ZERO;
    if (!segmentOf(*this, side, d, k, offset)) return;
    fx32 length = getSegmentLength(side, k);
    if (length == 0) return;
    Vector3Fx v = getVertex(side, k) - getVertex(side, k + 1);
    out = Vector3Fx(FX_DivAsync(v.x, length), FX_DivAsync(v.y, length), FX_DivAsync(v.z, length));
}

void TrackShape::computeLanePointByForwardLane(ESide side, const VecFx32& dir, const VecFx32& origin, fx32& outSide,
                                               fx32& outAlong) const {
    const Vector3Fx& c = getCenterVertex();
    Vector3Fx u = getShapeDir(side);
    // Horizontal normal of the vertical plane that holds the line.
    Vector3Fx m(fxa::neg32(u.z), 0, u.x);
    Vector3Fx d = dir;
    if (d != Vector3Fx::ZERO) d.normalize();
    fx32 dot = d.dotProduct(m);
    if (dot == 0) {
        TRACE("Error, the dot product in TrackShape::computeLanePointByForwardLane is Zero\n");
        return;
    }
    fx32 along = FX_DivAsync((c - Vector3Fx(origin)).dotProduct(m), dot);
    Vector3Fx meet = Vector3Fx(origin) + d * along;
    fx32 s = (meet - c).dotProduct(u);
    outSide = side == ES_Left ? fxa::neg32(s) : s;
    outAlong = along;
}
