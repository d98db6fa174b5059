// Squared point distances of the collision library's ray and segment.
#include "General/Collision/Opcode/Ice/IceSegment.h"

namespace OPC {

// When p lies behind the origin (dot product 0 or less), the origin is nearest and t is 0.
// Otherwise s is divided by mDir squared to give the ray parameter, and e loses its component
// along the ray.
fx32 Ray::SquareDistance(const Point& p, fx32* t) const {
    Point e = p - mOrig;
    fx32 s = e | mDir;
    if (s <= 0) {
        s = 0;
    } else {
        s = FxDiv(s, mDir | mDir);
        e -= mDir * s;
    }
    if (t) *t = s;
    return e | e;
}

// Clamped at both ends: at or beyond the far end (s not below d squared), mP1 is nearest and t is
// exactly FX32_ONE.
fx32 Segment::SquareDistance(const Point& p, fx32* t) const {
    const Point d = mP1 - mP0;
    Point e = p - mP0;
    fx32 s = e | d;
    if (s <= 0) {
        s = 0;
    } else {
        const fx32 dd = d | d;
        if (s < dd) {
            s = FxDiv(s, dd);
            e -= d * s;
        } else {
            e -= d;
            s = FX32_ONE;
        }
    }
    if (t) *t = s;
    return e | e;
}

}  // namespace OPC
