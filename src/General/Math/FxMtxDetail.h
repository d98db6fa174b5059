// Internal helpers of the fixed-point matrix functions: the truncated
// three-term product sum and the 3x3 inverse shared by the 3x3 and 4x3
// families.
#pragma once
#include "General/Math/FxArith.h"
#include "General/Math/FxMath.h"
#include "General/Math/FxMtx.h"

namespace fxmtx {

// (a0 b0 + a1 b1 + a2 b2) >> 12: exact 64-bit sum, truncated, low 32 bits.
inline fx32 dot3Trunc(fx32 a0, fx32 a1, fx32 a2, fx32 b0, fx32 b1, fx32 b2) {
    return fxa::low32(fxa::add64(fxa::add64(fxa::mul(a0, b0), fxa::mul(a1, b1)), fxa::mul(a2, b2)) >> 12);
}

// (a d - b c) >> 12 on exact products: a 2x2 minor, truncated.
inline fx32 minorTrunc(fx32 a, fx32 d, fx32 b, fx32 c) { return fxa::low32(fxa::sub64(fxa::mul(a, d), fxa::mul(b, c)) >> 12); }
// The same minor rounded (+2048 before the shift).
inline fx32 minorRound(fx32 a, fx32 d, fx32 b, fx32 c) {
    return fxa::low32(fxa::add64(fxa::sub64(fxa::mul(a, d), fxa::mul(b, c)), 2048) >> 12);
}

// Inverse of a 3x3 part by cofactors over the rounded determinant; false
// when that determinant is 0 (out is then not written).
inline bool inverse3(const MtxFx33& s, MtxFx33& out) {
    const auto& m = s.m;
    const fx32 B = minorRound(m[1][1], m[2][2], m[1][2], m[2][1]);
    const fx32 C = minorRound(m[1][0], m[2][2], m[1][2], m[2][0]);
    const fx32 D = minorRound(m[1][0], m[2][1], m[1][1], m[2][0]);
    const int64_t detSum = fxa::add64(fxa::add64(fxa::sub64(fxa::mul(m[0][0], B), fxa::mul(m[0][1], C)), fxa::mul(m[0][2], D)), 2048);
    const fx32 det = fxa::low32(detSum >> 12);
    if (det == 0) return false;
    const fx32 inv = FX_Div(4096, det);
    auto scale = [inv](fx32 minor) { return fxa::mulTrunc(inv, minor); };
    out.m[0][0] = scale(B);
    out.m[1][0] = fxa::neg32(scale(C));
    out.m[2][0] = scale(D);
    out.m[0][1] = fxa::neg32(scale(minorTrunc(m[0][1], m[2][2], m[0][2], m[2][1])));
    out.m[1][1] = scale(minorTrunc(m[0][0], m[2][2], m[0][2], m[2][0]));
    out.m[2][1] = fxa::neg32(scale(minorTrunc(m[0][0], m[2][1], m[0][1], m[2][0])));
    out.m[0][2] = scale(minorTrunc(m[0][1], m[1][2], m[0][2], m[1][1]));
    out.m[1][2] = fxa::neg32(scale(minorTrunc(m[0][0], m[1][2], m[0][2], m[1][0])));
    out.m[2][2] = scale(minorTrunc(m[0][0], m[1][1], m[0][1], m[1][0]));
    return true;
}

}  // namespace fxmtx
