// Scalar operations of the fixed-point library on 20.12 fx32 values:
// the rounded product, the 32.32 product, the truncated quotients and
// the split into integer part and fraction.
#pragma once
#include <cstdint>
#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"

// Initialisation hook of the library; there is nothing to set up.
inline void FX_Init() {}

// (a b + 2048) >> 12: rounds half toward positive infinity and wraps.
inline fx32 FX_MulFunc(fx32 a, fx32 b) { return fxa::mulRound(a, b); }

// a times a 32.32 factor: (a b + 2^31) >> 32 on the wrapping 64-bit product.
inline fx32 FX_Mul32x64cFunc(fx32 a, fx64c b) {
    int64_t p = fxa::add64(fxa::mul64(a, b), INT64_C(1) << 31);
    return fxa::low32(p >> 32);
}

// (a << 12) / b truncated toward zero; b = 0 saturates to the sign of a.
inline fx32 FX_Div(fx32 a, fx32 b) { return fxa::quot(static_cast<int64_t>(a) * 4096, b); }
inline fx32 FX_DivAsync(fx32 a, fx32 b) { return FX_Div(a, b); }

// 1.0 / a truncated toward zero; a = 0 gives INT32_MAX.
inline fx32 FX_Inv(fx32 a) { return fxa::quot(INT64_C(1) << 24, a); }

// Splits a into integer part (stored in *intPart) and fraction (returned);
// both keep the sign of a.
inline fx32 FX_Modf(fx32 a, fx32* intPart) {
    if (a >= 0) {
        *intPart = a & ~0xFFF;
        return a & 0xFFF;
    }
    uint32_t m = 0u - static_cast<uint32_t>(a);
    *intPart = static_cast<int32_t>(0u - (m & ~0xFFFu));
    return static_cast<int32_t>(0u - (m & 0xFFFu));
}
