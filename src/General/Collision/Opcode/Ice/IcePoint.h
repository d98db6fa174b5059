// The collision library's 3D point and homogeneous point in fx32: component
// arithmetic (rounded products, wrapping sums), dot and cross products,
// normalisation, projections and random directions.
#pragma once
#include "General/Collision/Opcode/Ice/IceFixed.h"

namespace OPC {

class HPoint;
class Matrix3x3;
class Matrix4x4;
class Plane;

class Point {
public:
    Point() = default;
    constexpr Point(fx32 ax, fx32 ay, fx32 az) : x(ax), y(ay), z(az) {}

    Point operator+(const Point& p) const { return Point(FxAdd(x, p.x), FxAdd(y, p.y), FxAdd(z, p.z)); }
    Point operator-(const Point& p) const { return Point(FxSub(x, p.x), FxSub(y, p.y), FxSub(z, p.z)); }
    Point operator-() const { return Point(FxNeg(x), FxNeg(y), FxNeg(z)); }
    // Each component times s as a fixed product.
    Point operator*(fx32 s) const { return Point(FxMul(x, s), FxMul(y, s), FxMul(z, s)); }
    Point& operator+=(const Point& p) { return *this = *this + p; }
    Point& operator-=(const Point& p) { return *this = *this - p; }
    // Dot product: three fixed products summed with wrapping.
    fx32 operator|(const Point& p) const { return FxAdd(FxAdd(FxMul(x, p.x), FxMul(y, p.y)), FxMul(z, p.z)); }
    // Row vector times matrix.
    Point operator*(const Matrix3x3& m) const;
    bool operator==(const Point& p) const { return x == p.x && y == p.y && z == p.z; }

    // Component by axis number (0 x, 1 y, 2 z).
    fx32& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    fx32 operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    fx32 SquareMagnitude() const { return *this | *this; }
    // The library square root of the squared length.
    fx32 Magnitude() const { return FxSqrt(SquareMagnitude()); }
    // Unit length by the library square root and reciprocal; a zero vector,
    // or one whose root comes out 0, is left unchanged.
    Point& Normalize();

    void SetNotUsed() { x = y = z = -1; }
    bool IsNotUsed() const { return x == -1 && y == -1 && z == -1; }

    operator HPoint() const;
    void ProjectToScreen(fx32 halfWidth, fx32 halfHeight, const Matrix4x4& m, HPoint& out) const;
    void ProjectToPlane(const Plane& plane);
    void Refract(const Point& eye, const Point& n, fx32 index, Point& out) const;
    Point& PositiveUnitRandomVector();
    Point& UnitRandomVector();

    fx32 x, y, z;
};

class HPoint : public Point {
public:
    HPoint() = default;
    constexpr HPoint(fx32 ax, fx32 ay, fx32 az, fx32 aw) : Point(ax, ay, az), w(aw) {}

    // (x, y, z, w) times M, all four components.
    HPoint operator*(const Matrix4x4& m) const;
    HPoint& operator*=(const Matrix4x4& m) { return *this = *this * m; }
    // (x, y, z) times M; w is ignored.
    Point operator*(const Matrix3x3& m) const;

    fx32 w;
};

// Cross product, each product a fixed product.
Point PointCross(const Point& a, const Point& b);

}  // namespace OPC
