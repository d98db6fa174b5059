// TrackShape: lane points of a cross-section.
#include "RacingEngine/Track/TrackShape.h"

Vector3Fx TrackShape::getShapeDir(ESide side) const {
    Vector3Fx u = mOuterVertex[side == ES_Right ? ES_Right : ES_Left] - mCenterVertex;
    // A zero direction (outer vertex on the centre) is returned as is, so every lane point on that
    // side falls on the centre vertex.
    if (u != Vector3Fx::ZERO) u.normalize();
    return u;
}

void TrackShape::computeUnlimitLanePoint(ESide side, fx32 d, Vector3Fx& out) const {
    // INT32_MIN has no positive counterpart in int32, so its magnitude is taken as INT32_MAX
    // instead of overflowing.
    fx32 m = d == INT32_MIN ? INT32_MAX : (d < 0 ? -d : d);
    out = mCenterVertex + getShapeDir(side) * m;
}
