// The collision library's plane: normal n and offset d, the signed distance
// of p being n.p + d.
#pragma once
#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class Plane {
public:
    Plane() = default;
    Plane(const Point& normal, fx32 offset) : n(normal), d(offset) {}
    // Through three points: the normalised cross product of the two edges.
    Plane& Set(const Point& p0, const Point& p1, const Point& p2);
    fx32 Distance(const Point& p) const { return FxAdd(n | p, d); }

    Point n;
    fx32 d;
};

}  // namespace OPC
