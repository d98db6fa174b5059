// The collision library's triangle of three points: centre, normals, area,
// perimeter and edge lengths, compactness, barycentric points, plane
// classification and inflation; and the angle between two vectors.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class Plane;

// Where a triangle lies against a plane.
enum PartVal { TRI_MINUS_SPACE = 0, TRI_PLUS_SPACE = 1, TRI_INTERSECT = 2, TRI_ON_PLANE = 3 };

// Fixed-point constants of the triangle queries.
constexpr fx32 kOneThird = 1365;
constexpr fx32 kFourPi = 51472;
constexpr fx32 kPi = 12868;

// A 16-bit angle index (65536 = full turn) in fx32 radians.
fx32 AngleIndexToRadians(uint32_t index);
// Number (0, 1 or 2) of the squared distance that wins: 1 when d1 < d0, else
// 0; then 2 when d2 is below the winner's.
int NearestOfThree(fx32 d0, fx32 d1, fx32 d2);

class Triangle {
public:
    Triangle() = default;
    Triangle(const Point& p0, const Point& p1, const Point& p2) : mVerts{p0, p1, p2} {}

    void Flip();
    void Center(Point& center) const;
    void DenormalizedNormal(Point& normal) const;
    void Normal(Point& normal) const;
    fx32 Area() const;
    fx32 Perimeter() const;
    fx32 MaxEdgeLength() const;
    fx32 MinEdgeLength() const;
    // Area 4 pi / perimeter squared; 0 when that square rounds to 0.
    fx32 Compacity() const;
    void ComputePoint(fx32 u, fx32 v, Point& pt, uint32_t* nearest = nullptr) const;
    PartVal TestAgainstPlane(const Plane& plane, fx32 epsilon) const;
    void Inflate(fx32 fatCoeff, bool constantBorder);

    Point mVerts[3];
};

// Angle between u and v in fx32 radians, 0 to pi; 0 when either is zero.
fx32 Angle(const Point& u, const Point& v);

}  // namespace OPC
