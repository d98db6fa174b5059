// QuaternionFx: saturating quaternion arithmetic, rotation of vectors,
// conversions from angles, axes and matrices, and interpolation.
#include "RacingEngine/Common/QuaternionFx.h"

#include <cmath>

#include "RacingEngine/Common/QuaternionAlgorithms.h"

using fxa::add32;
using fxa::neg32;
using fxa::sub32;

// Starts from the zero quaternion; Set then overwrites all four components and normalises.
QuaternionFx::QuaternionFx(fx32 xAngle, fx32 yAngle, fx32 zAngle) : QuaternionFx() { Set(xAngle, yAngle, zAngle); }

QuaternionFx& QuaternionFx::operator+=(const QuaternionFx& q) {
    x = add32(x, q.x);
    y = add32(y, q.y);
    z = add32(z, q.z);
    w = add32(w, q.w);
    return *this;
}

QuaternionFx& QuaternionFx::operator-=(const QuaternionFx& q) {
    x = sub32(x, q.x);
    y = sub32(y, q.y);
    z = sub32(z, q.z);
    w = sub32(w, q.w);
    return *this;
}

// Component addresses in x, y, z, w order with the index masked to 0 to 3, so i = 5 returns y.
fx32& QuaternionFx::operator()(unsigned int i) {
    fx32* c[4] = {&x, &y, &z, &w};
    return *c[i & 3];
}

const fx32& QuaternionFx::operator()(unsigned int i) const {
    const fx32* c[4] = {&x, &y, &z, &w};
    return *c[i & 3];
}

void QuaternionFx::Get(fx32& ox, fx32& oy, fx32& oz, fx32& ow) const {
    ox = x;
    oy = y;
    oz = z;
    ow = w;
}

void QuaternionFx::Set(fx32 nx, fx32 ny, fx32 nz, fx32 nw) {
    x = nx;
    y = ny;
    z = nz;
    w = nw;
}

void QuaternionFx::GetVector(VecFx32& v) const {
    v.x = x;
    v.y = y;
    v.z = z;
}

void QuaternionFx::SetVector(const VecFx32& v) {
    x = v.x;
    y = v.y;
    z = v.z;
}

void QuaternionFx::Set(fx32 xAngle, fx32 yAngle, fx32 zAngle) {
    // Half angles, since a rotation quaternion holds the sine and cosine of half its angle; the
    // fx32 radians become float with 4096 as 1.0.
    float hx = gFx32ToFloat(xAngle) * 0.5f, hy = gFx32ToFloat(yAngle) * 0.5f, hz = gFx32ToFloat(zAngle) * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // The three single-axis half-angle quaternions multiplied out in float, then rounded to fx32
    // component by component.
    x = gFloatToFx32(sx * (cy * cz) - cx * (sy * sz));
    y = gFloatToFx32(cx * (sy * cz) + sx * (cy * sz));
    z = gFloatToFx32(cx * (cy * sz) + sx * (sy * cz));
    w = gFloatToFx32(cx * (cy * cz) + sx * (sy * sz));
    // Rounding leaves the length slightly off 1.0, which Normalize corrects.
    Normalize();
}

void QuaternionFx::Normalize() {
    // n is the squared length; a unit quaternion gives n = 4096, root 4096 and inv 4096, leaving
    // the components unchanged.
    fx32 n = add32(add32(add32(gMulFx32(x, x), gMulFx32(y, y)), gMulFx32(z, z)), gMulFx32(w, w));
    fx32 inv = FX_Inv(gQuaternionRoot(n));
    x = gMulFx32(inv, x);
    y = gMulFx32(inv, y);
    z = gMulFx32(inv, z);
    w = gMulFx32(inv, w);
}

fx32 QuaternionFx::getPitch(bool reprojectAxis) const {
    fx32 angle;
    // Both branches give atan2(2(wx + yz), ...): the first uses 1 - 2(x² + z²), true only at unit
    // length, the second w² + z² - x² - y², whose ratio does not depend on length.
    if (reprojectAxis) {
        fx32 tx = fxa::shl32(x, 1), tz = fxa::shl32(z, 1);
        angle = FX_Atan2(add32(gMulFx32(w, tx), gMulFx32(y, tz)), sub32(sub32(4096, gMulFx32(x, tx)), gMulFx32(z, tz)));
    } else {
        angle = FX_Atan2(fxa::shl32(add32(gMulFx32(z, y), gMulFx32(w, x)), 1),
                         sub32(sub32(add32(gMulFx32(z, z), gMulFx32(w, w)), gMulFx32(x, x)), gMulFx32(y, y)));
    }
    // Only the low 16 bits of the angle are kept, read as signed.
    return static_cast<int16_t>(angle);
}

QuaternionFx& QuaternionFx::operator*=(fx32 s) {
    x = gMulFx32(x, s);
    y = gMulFx32(y, s);
    z = gMulFx32(z, s);
    w = gMulFx32(w, s);
    return *this;
}

// One reciprocal from FX_Inv serves all four components.
QuaternionFx& QuaternionFx::operator/=(fx32 s) { return *this *= FX_Inv(s); }

QuaternionFx QuaternionFx::operator*(const QuaternionFx& q) const {
    const QuaternionFx& p = *this;
    auto mul = gMulFx32;
    // Hamilton product: vector part pw qv + qw pv + pv × qv, scalar part pw qw - pv · qv.
    return QuaternionFx(
        sub32(add32(add32(mul(p.w, q.x), mul(p.x, q.w)), mul(p.y, q.z)), mul(q.y, p.z)),
        sub32(add32(add32(mul(p.w, q.y), mul(q.w, p.y)), mul(q.x, p.z)), mul(p.x, q.z)),
        sub32(add32(add32(mul(p.w, q.z), mul(q.w, p.z)), mul(p.x, q.y)), mul(q.x, p.y)),
        sub32(sub32(sub32(mul(p.w, q.w), mul(q.x, p.x)), mul(p.y, q.y)), mul(p.z, q.z)));
}

QuaternionFx QuaternionFx::Inverse() const {
    // The inverse is the conjugate divided by the squared length; a unit quaternion gives inv =
    // 4096 and its plain conjugate, and n of zero or below gives Zero instead of a division.
    fx32 n = add32(add32(add32(gMulFx32(w, w), gMulFx32(x, x)), gMulFx32(y, y)), gMulFx32(z, z));
    if (n <= 0) return Zero;
    fx32 inv = FX_DivAsync(4096, n);
    return QuaternionFx(gMulFx32(inv, neg32(x)), gMulFx32(inv, neg32(y)), gMulFx32(inv, neg32(z)), gMulFx32(inv, w));
}

Vector3Fx QuaternionFx::operator*(const Vector3Fx& v) const {
    // v' = v + 2w (q × v) + 2 q × (q × v) with q the vector part; 8192 is 2.0.
    const VecFx32 qv = {x, y, z};
    VecFx32 u, uu;
    VEC_CrossProduct(&qv, &v, &u);
    VEC_CrossProduct(&qv, &u, &uu);
    fx32 w2 = gMulFx32(w, 8192);
    Vector3Fx a(gMulFx32(w2, u.x), gMulFx32(w2, u.y), gMulFx32(w2, u.z));
    Vector3Fx b(gMulFx32(uu.x, 8192), gMulFx32(uu.y, 8192), gMulFx32(uu.z, 8192));
    return v + a + b;
}

void ToMatrix(MtxFx33& m, const QuaternionFx& q) { quaternion_detail::toMatrix<QuaternionFx, gMulFx32>(m, q); }

void FromMatrix(QuaternionFx& q, const MtxFx33& m) { quaternion_detail::fromMatrix<QuaternionFx, gMulFx32>(q, m); }

void FromAngleAxis(QuaternionFx& q, const VecFx32& axis, fx32 radians) {
    // The axis length; multiplying by FX_Inv(len) makes the vector part sin(half) times the unit
    // axis whatever the axis length.
    fx32 len = gQuaternionRoot(
        add32(add32(gMulFx32(axis.x, axis.x), gMulFx32(axis.y, axis.y)), gMulFx32(axis.z, axis.z)));
    if (len == 0) {
        q = QuaternionFx::Identity;
        return;
    }
    // 2048 is 0.5; radians = 12868 (about pi) gives half = 6434, so w is near 0 and the vector
    // part is near the unit axis.
    fx32 half = gMulFx32(radians, 2048);
    fx32 f = gMulFx32(gFx64cToFx32(FX_SinFx64c(half)), FX_Inv(len));
    q = QuaternionFx(gMulFx32(f, axis.x), gMulFx32(f, axis.y), gMulFx32(f, axis.z), gFx64cToFx32(FX_CosFx64c(half)));
}

void Slerp(QuaternionFx& out, const QuaternionFx& p, const QuaternionFx& q, fx32 t) {
    quaternion_detail::slerp<QuaternionFx, gMulFx32>(out, p, q, t);
}
