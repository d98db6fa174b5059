// Plane construction of the collision library.
#include "General/Collision/Opcode/Ice/IcePlane.h"

namespace OPC {

Plane& Plane::Set(const Point& p0, const Point& p1, const Point& p2) {
    n = PointCross(p1 - p0, p2 - p0);
    n.Normalize();
    d = FxNeg(n | p0);
    return *this;
}

}  // namespace OPC
