// The collision library's arithmetic: rounded fixed products without
// saturation, 32-bit wrapping sums, truncated quotients that never trap,
// the digit-by-digit square root of a squared length and toward-zero halving.
#pragma once
#include <cstdint>

#include "General/Math/FxArith.h"
#include "General/Math/FxSqrt.h"
#include "General/Math/FxTypes.h"

namespace OPC {

// (a b + 2048) >> 12, low 32 bits.
inline fx32 FxMul(fx32 a, fx32 b) { return fxa::mulRound(a, b); }
inline fx32 FxAdd(fx32 a, fx32 b) { return fxa::add32(a, b); }
inline fx32 FxSub(fx32 a, fx32 b) { return fxa::sub32(a, b); }
inline fx32 FxNeg(fx32 a) { return fxa::neg32(a); }
// The absolute value; the most negative value stays itself.
inline fx32 FxAbs(fx32 a) { return a < 0 ? fxa::neg32(a) : a; }
// (a << 12) / b truncated toward zero; a zero divisor saturates instead of trapping.
inline fx32 FxDiv(fx32 a, fx32 b) { return fxa::quot(static_cast<int64_t>(a) * 4096, b); }
// 2^24 / s truncated toward zero; a zero divisor saturates instead of trapping.
inline fx32 FxRecip(fx32 s) { return fxa::quot(INT64_C(1) << 24, s); }
// Signed halving rounding toward zero.
inline fx32 FxHalf(fx32 a) { return a / 2; }

// Square root of a squared length read as unsigned: the root of
// ((x << 4) mod 2^32) 2^16, shifted right by 4. Exact (the truncated fx32
// root) below 2^28; from 2^28 on the top four bits of x are lost.
inline fx32 FxSqrt(fx32 x) {
    const uint32_t y = static_cast<uint32_t>(x) << 4;
    return static_cast<fx32>(fxsqrt::isqrt64(static_cast<uint64_t>(y) << 16) >> 4);
}

// A float turned into fx32 the way the library rounds: f 4096 + 0.5 (or
// - 0.5 when the chosen test is not positive), truncated toward zero.
inline fx32 FxFromFloat(float f, bool roundUp) {
    const float v = f * 4096.0f + (roundUp ? 0.5f : -0.5f);
    return static_cast<fx32>(static_cast<int64_t>(v));
}

}  // namespace OPC
