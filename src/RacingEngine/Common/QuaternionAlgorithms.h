// The quaternion algorithms shared by QuaternionFx (saturating products) and
// Quaternion (the library's wrapping products): matrix conversions and
// spherical interpolation, written once over the product rule Mul.
#pragma once
#include <cstdlib>

#include "General/Math/FxArith.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTrig.h"
#include "RacingEngine/Common/QuaternionRoot.h"

namespace quaternion_detail {

using fxa::add32;
using fxa::sub32;

// Q has fields x, y, z, w; mul(a, b) is the product rule.
template <class Q, fx32 (*mul)(fx32, fx32)>
void toMatrix(MtxFx33& m, const Q& q) {
    // Every pairwise product is formed once; each matrix entry is 1.0 or 0 plus or minus twice
    // some of them.
    fx32 xx = mul(q.x, q.x), xy = mul(q.x, q.y), xz = mul(q.x, q.z), xw = mul(q.x, q.w);
    fx32 yy = mul(q.y, q.y), yz = mul(q.y, q.z), yw = mul(q.y, q.w);
    fx32 zz = mul(q.z, q.z), zw = mul(q.z, q.w);
    // Doubling by a left shift, since twice a product appears in every entry.
    auto two = [](fx32 v) { return fxa::shl32(v, 1); };
    m.m[0][0] = sub32(sub32(4096, two(yy)), two(zz));
    m.m[0][1] = add32(two(xy), two(zw));
    m.m[0][2] = sub32(two(xz), two(yw));
    m.m[1][0] = sub32(two(xy), two(zw));
    m.m[1][1] = sub32(sub32(4096, two(xx)), two(zz));
    m.m[1][2] = add32(two(xw), two(yz));
    m.m[2][0] = add32(two(xz), two(yw));
    m.m[2][1] = sub32(two(yz), two(xw));
    m.m[2][2] = sub32(sub32(4096, two(xx)), two(yy));
}

template <class Q, fx32 (*mul)(fx32, fx32)>
void fromMatrix(Q& q, const MtxFx33& mtx) {
    const auto& m = mtx.m;
    // For a unit quaternion each candidate plus 1.0 is four times a squared component; the largest
    // gives the largest root and so the least error in the divisions below.
    fx32 trace[4] = {
        add32(add32(m[0][0], m[1][1]), m[2][2]),  // w
        sub32(sub32(m[0][0], m[1][1]), m[2][2]),  // x
        sub32(sub32(m[1][1], m[0][0]), m[2][2]),  // y
        sub32(sub32(m[2][2], m[0][0]), m[1][1]),  // z
    };
    int largest = 0;
    // Ties keep the earlier candidate.
    for (int i = 1; i < 4; ++i)
        if (trace[i] > trace[largest]) largest = i;
    // Half the root of (largest + 1.0); inv = 0.25 / s.
    fx32 s = mul(gQuaternionRoot(add32(trace[largest], 4096)), 2048);
    fx32 inv = FX_Div(1024, s);
    auto scaled = [inv](fx32 term) { return mul(inv, term); };
    // Each off-diagonal sum or difference is 4 s times another component, so scaling by inv
    // recovers it; the identity gives trace 3.0, a root of 4.0 equal to 2.0, s = 1.0 and x = y = z
    // = 0.
    switch (largest) {
    case 0:
        q.w = s;
        q.x = scaled(sub32(m[1][2], m[2][1]));
        q.y = scaled(sub32(m[2][0], m[0][2]));
        q.z = scaled(sub32(m[0][1], m[1][0]));
        break;
    case 1:
        q.w = scaled(sub32(m[1][2], m[2][1]));
        q.x = s;
        q.y = scaled(add32(m[0][1], m[1][0]));
        q.z = scaled(add32(m[2][0], m[0][2]));
        break;
    case 2:
        q.w = scaled(sub32(m[2][0], m[0][2]));
        q.x = scaled(add32(m[0][1], m[1][0]));
        q.y = s;
        q.z = scaled(add32(m[1][2], m[2][1]));
        break;
    default:
        q.w = scaled(sub32(m[0][1], m[1][0]));
        q.x = scaled(add32(m[2][0], m[0][2]));
        q.y = scaled(add32(m[1][2], m[2][1]));
        q.z = s;
        break;
    }
}

// FX_SinFx64c returns a 32.32 value, which gFx64cToFx32 rounds to fx32.
inline fx32 sine(fx32 radians) { return gFx64cToFx32(FX_SinFx64c(radians)); }

template <class Q, fx32 (*mul)(fx32, fx32)>
void slerp(Q& out, const Q& p, const Q& q, fx32 t) {
    // Dot product of the two quaternions, the cosine of the angle between them.
    fx32 d = add32(add32(add32(mul(p.x, q.x), mul(p.y, q.y)), mul(p.z, q.z)), mul(p.w, q.w));
    // A dot at or beyond ±1.0 leaves no angle to interpolate, so out takes q.
    if (d >= 4096 || d <= -4096) {
        out = q;
        return;
    }
    // The arc cosine of |d| stays within a quarter turn, index 0 to 16384.
    int index = FX_AcosIdx(std::abs(d));
    // The angle in fx32 radians, with 6.28 (25723) per full turn.
    fx32 theta = mul(index * 4096, 25723) / 65536;
    // For index 16384 theta = 16384 × 25723 / 65536 = 6430, about 1.57; s0 and s1 are sin((1 - t)
    // theta) and sin(t theta).
    fx32 s0 = sine(mul(sub32(4096, t), theta));
    fx32 s1 = sine(mul(t, theta));
    if (d < 0) s1 = fxa::neg32(s1);  // the shorter arc
    // A zero theta would make the divisor sin(theta) zero, so out takes q.
    if (theta == 0) {
        out = q;
        return;
    }
    fx32 st = sine(theta);
    fx32 c0 = FX_Div(s0, st);
    fx32 c1 = FX_Div(s1, st);
    // r starts as a copy of out and is stored only at the end, so out may be the same object as p
    // or q.
    Q r = out;
    r.x = add32(mul(c0, p.x), mul(c1, q.x));
    r.y = add32(mul(c0, p.y), mul(c1, q.y));
    r.z = add32(mul(c0, p.z), mul(c1, q.z));
    r.w = add32(mul(c0, p.w), mul(c1, q.w));
    out = r;
}

}  // namespace quaternion_detail
