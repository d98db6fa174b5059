// VORTriangle3D: inside tests, plane height and line crossing.
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"

namespace {
// Unit normal by the right-hand rule over v0, v1 and v2; both set and the line crossing use it.
Vector3Fx unitNormal(const Vector3Fx& v0, const Vector3Fx& v1, const Vector3Fx& v2) {
    Vector3Fx n = (v1 - v0).crossProduct(v2 - v0);
    n.normalize();
    return n;
}

// Edge function of p against the edge a -> b on x/z, exact.
__int128 edgeFunction(const Vector3Fx& p, const Vector3Fx& a, const Vector3Fx& b) {
    // Differences are taken in 64 bits and products in 128 bits, so no 32-bit input can overflow.
    // The result is the 2D cross product of the edge with p - a, and its sign tells which side of
    // the edge p lies on.
    int64_t px = static_cast<int64_t>(p.x) - a.x, pz = static_cast<int64_t>(p.z) - a.z;
    int64_t ez = static_cast<int64_t>(b.z) - a.z, ex = static_cast<int64_t>(a.x) - b.x;
    return static_cast<__int128>(px) * ez + static_cast<__int128>(pz) * ex;
}
}  // namespace

void VORTriangle3D::set(const Vector3Fx& v0, const Vector3Fx& v1, const Vector3Fx& v2) {
    mV0 = v0;
    mV1 = v1;
    mV2 = v2;
    // The normal is refreshed only here; corners written directly to the public fields leave it
    // out of date.
    mNormal = unitNormal(v0, v1, v2);
}

bool VORTriangle3D::IsPointInSide2D(const Vector3Fx& p) const {
    if (mV0 == Vector3Fx::ZERO || mV1 == Vector3Fx::ZERO || mV2 == Vector3Fx::ZERO) return false;
    bool s0 = edgeFunction(p, mV0, mV1) >= 0;
    bool s1 = edgeFunction(p, mV1, mV2) >= 0;
    // p is inside when all three edge functions share a sign, so either winding works; a zero
    // joins the non-negative side.
    if (s0 != s1) return false;
    return (edgeFunction(p, mV2, mV0) >= 0) == s0;
}

Boolean VORTriangle3D::isPointInsideFast(const Vector3Fx& p) const {
    Vector3Fx a = mV1 - mV0, b = mV2 - mV0, w = p - mV0;
    fx32 d00 = a.dotProduct(a), d01 = a.dotProduct(b), d11 = b.dotProduct(b);
    fx32 d20 = w.dotProduct(a), d21 = w.dotProduct(b);
    // u and v are the barycentric weights of corners 1 and 2, scaled by den; inside needs both to
    // be non-negative and u + v to be below den. A degenerate triangle has den 0 and holds
    // nothing.
    fx32 u = fxa::sub32(gMulFx32(d11, d20), gMulFx32(d01, d21));
    fx32 v = fxa::sub32(gMulFx32(d00, d21), gMulFx32(d01, d20));
    fx32 den = fxa::sub32(gMulFx32(d00, d11), gMulFx32(d01, d01));
    return Boolean(u >= 0 && v >= 0 && fxa::sub32(fxa::add32(u, v), den) < 0);
}

Boolean VORTriangle3D::isOnSameSide(const Vector3Fx& p1, const Vector3Fx& p2, const Vector3Fx& a,
                                    const Vector3Fx& b) const {
    Vector3Fx d = b - a;
    d.normalize();
    Vector3Fx c1 = d.crossProduct(p1 - a);
    Vector3Fx c2 = d.crossProduct(p2 - a);
    // A point on the edge's line gives a zero cross product and counts as being on the same side.
    if (c1 == Vector3Fx::ZERO || c2 == Vector3Fx::ZERO) return True;
    c1.normalize();
    c2.normalize();
    return Boolean(c1.dotProduct(c2) > 0);
}

Boolean VORTriangle3D::isPointInside(const Vector3Fx& p) const {
    if (p == mV0 || p == mV1 || p == mV2) return True;
    return Boolean(isOnSameSide(p, mV0, mV1, mV2) && isOnSameSide(p, mV1, mV2, mV0) && isOnSameSide(p, mV2, mV0, mV1));
}

int32_t VORTriangle3D::getHeightOfPlaneWithVerticalLine(const Vector3Fx& p) const {
    // Solves n·(q - V0) = 0 for the height along y; e.g. n = (0, 4096, 0), V0.y = 8192 and p.y = 0
    // give 0 - (0 - 8192) = 8192.
    if (mNormal.y == 0) return 0;
    return fxa::sub32(p.y, FX_DivAsync(fxa::sub32(p.dotProduct(mNormal), mV0.dotProduct(mNormal)), mNormal.y));
}

Boolean VORTriangle3D::getIntersectionOfPlaneWithLine(const Vector3Fx& point, const Vector3Fx& direction,
                                                      Vector3Fx& out) const {
    // Recomputes the normal from the corners rather than reading mNormal; direction need not be
    // unit length, since t counts lengths of direction.
    Vector3Fx n = unitNormal(mV0, mV1, mV2);
    fx32 m = n.dotProduct(direction);
    if (m == 0) return False;
    fx32 t = fxa::neg32(FX_DivAsync(fxa::sub32(n.dotProduct(point), mV0.dotProduct(n)), m));
    out = point + direction * t;
    return True;
}
