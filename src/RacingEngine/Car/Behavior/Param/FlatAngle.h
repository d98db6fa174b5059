// The signed angle between two flattened directions, in fx32 degrees: the
// body direction against the lane, and the start heading of a kart.
#pragma once
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/Vector3Fx.h"

// The signed angle from u to v in [-180, 180]: the arc cosine of their dot
// product, negative when v lies clockwise of u seen from above.
inline fx32 gSignedAngle(const Vector3Fx& u, const Vector3Fx& v) {
    fx32 a = Angle::indexToDegrees(gAcosIdx(u.dotProduct(v)));
    if (fxa::sub32(gMulFx32(u.z, v.x), gMulFx32(u.x, v.z)) < 0) a = -a;
    return a;
}

// The same brought into (-180, 180].
inline fx32 gFlatSignedAngle(const Vector3Fx& u, const Vector3Fx& v) {
    fx32 a = gSignedAngle(u, v);
    if (a <= -Angle::_180_DEGREE.getDegrees()) a += Angle::_360_DEGREE.getDegrees();
    if (a > Angle::_180_DEGREE.getDegrees()) a -= Angle::_360_DEGREE.getDegrees();
    return a;
}
