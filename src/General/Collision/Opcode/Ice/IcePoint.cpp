// Point and homogeneous-point operations of the collision library.
#include "General/Collision/Opcode/Ice/IcePoint.h"

#include "General/Collision/Opcode/Ice/IceMatrix3x3.h"
#include "General/Collision/Opcode/Ice/IceMatrix4x4.h"
#include "General/Collision/Opcode/Ice/IcePlane.h"
#include "General/Collision/Opcode/Ice/IceRandom.h"

namespace OPC {

namespace {

// Column j of the row vector (x, y, z) times the upper 3x3 rows of m.
template <class M>
fx32 rowTimesColumn(const Point& p, const M& m, int j) {
    return FxAdd(FxAdd(FxMul(p.x, m.m[0][j]), FxMul(p.y, m.m[1][j])), FxMul(p.z, m.m[2][j]));
}

// One random component: the first draw picks the rounding, the second the value.
fx32 randomComponent() {
    const float pick = static_cast<float>(static_cast<uint32_t>(Rand())) * (1.0f / 2147483648.0f);
    const float value = static_cast<float>(static_cast<uint32_t>(Rand())) * (1.0f / 2147483648.0f);
    return FxFromFloat(value, pick > 0.0f);
}

}  // namespace

Point PointCross(const Point& a, const Point& b) {
    return Point(FxSub(FxMul(a.y, b.z), FxMul(a.z, b.y)), FxSub(FxMul(a.z, b.x), FxMul(a.x, b.z)),
                 FxSub(FxMul(a.x, b.y), FxMul(a.y, b.x)));
}

Point& Point::Normalize() {
    const fx32 n = SquareMagnitude();
    if (n == 0) return *this;
    const fx32 s = FxSqrt(n);
    // A squared length at or above 65536.0 can lose all its bits in the root:
    // dividing by that 0 would only produce garbage, so the vector stays.
    if (s == 0) return *this;
    return *this = *this * FxRecip(s);
}

Point Point::operator*(const Matrix3x3& m) const {
    return Point(rowTimesColumn(*this, m, 0), rowTimesColumn(*this, m, 1), rowTimesColumn(*this, m, 2));
}

Point::operator HPoint() const { return HPoint(x, y, z, 0); }

void Point::ProjectToScreen(fx32 halfWidth, fx32 halfHeight, const Matrix4x4& m, HPoint& out) const {
    const HPoint p = HPoint(x, y, z, FX32_ONE) * m;
    const fx32 q = FxRecip(p.w);
    out.x = FxAdd(halfWidth, FxMul(FxMul(p.x, q), halfWidth));
    out.y = FxAdd(halfHeight, FxMul(FxMul(p.y, q), FxNeg(halfHeight)));
    out.z = FxMul(p.z, q);
    out.w = q;
}

void Point::ProjectToPlane(const Plane& plane) {
    const fx32 t = FxAdd(plane.n | *this, plane.d);
    *this -= plane.n * t;
}

void Point::Refract(const Point& eye, const Point& n, fx32 index, Point& out) const {
    const Point e = eye - *this;
    out = n * FxDiv(n | e, index) - e * (n | n);
}

Point& Point::PositiveUnitRandomVector() {
    x = randomComponent();
    y = randomComponent();
    z = randomComponent();
    return Normalize();
}

Point& Point::UnitRandomVector() {
    x = FxSub(randomComponent(), 2048);
    y = FxSub(randomComponent(), 2048);
    z = FxSub(randomComponent(), 2048);
    return Normalize();
}

HPoint HPoint::operator*(const Matrix4x4& m) const {
    fx32 r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = FxAdd(FxAdd(FxAdd(FxMul(x, m.m[0][j]), FxMul(y, m.m[1][j])), FxMul(z, m.m[2][j])), FxMul(w, m.m[3][j]));
    return HPoint(r[0], r[1], r[2], r[3]);
}

Point HPoint::operator*(const Matrix3x3& m) const { return Point(x, y, z) * m; }

}  // namespace OPC
