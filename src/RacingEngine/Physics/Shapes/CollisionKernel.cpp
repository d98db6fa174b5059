// Free geometric helpers: plane side and point-to-segment distance.
#include "RacingEngine/Physics/Shapes/CollisionKernel.h"

// A zero dot product counts as above, so points on the plane are above.
Boolean gIsPointAbovePlane(const VecFx32& p, const VecFx32& planePoint, const VecFx32& normal) {
    VecFx32 d;
    VEC_Subtract(&p, &planePoint, &d);
    return Boolean(VEC_DotProduct(&d, &normal) >= 0);
}

// The order matters. A p projecting past b takes its distance to b. A p before a takes its
// distance to a. Otherwise the length perpendicular to the unit direction is used.
int32_t gCalculateDistanceToLineSegement(const Vector3Fx& a, const Vector3Fx& b, const Vector3Fx& p) {
    Vector3Fx u = b - a;
    u.normalize();
    if ((p - b).dotProduct(-u) < 0) return p.distance(b);
    fx32 l = (p - a).dotProduct(u);
    if (l < 0) return p.distance(a);
    return ((p - a) - u * l).getNorm();
}
