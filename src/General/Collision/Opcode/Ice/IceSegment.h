// The collision library's ray, segment and capsule (segment with a radius)
// with their squared point distances.
#pragma once
#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class Ray {
public:
    Ray() = default;
    Ray(const Point& o, const Point& d) : mOrig(o), mDir(d) {}
    // Squared distance from p to the ray; the ray parameter goes to t when given.
    fx32 SquareDistance(const Point& p, fx32* t = nullptr) const;

    Point mOrig;
    Point mDir;
};

class Segment {
public:
    Segment() = default;
    Segment(const Point& p0, const Point& p1) : mP0(p0), mP1(p1) {}
    // Squared distance from p to the segment; the parameter (0..1.0) goes to t when given.
    fx32 SquareDistance(const Point& p, fx32* t = nullptr) const;

    Point mP0;
    Point mP1;
};

class LSS : public Segment {
public:
    LSS() = default;
    LSS(const Segment& s, fx32 radius) : Segment(s), mRadius(radius) {}

    fx32 mRadius;
};

}  // namespace OPC
