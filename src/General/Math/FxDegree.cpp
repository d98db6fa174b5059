// The framework's degree trigonometry: sin_/cos_ on degrees with 16
// fraction bits over the quarter-degree table with linear interpolation,
// and the Fixed-degree sine, cosine, tangent and cotangent built on them.
#include "General/Math/FxArith.h"
#include "General/Math/FxTrig.h"

namespace {
const int64_t kDeg90 = INT64_C(90) << 16;
const int64_t kDeg180 = INT64_C(180) << 16;
const int64_t kDeg360 = INT64_C(360) << 16;

int32_t interpolate(int64_t a) {
    const int i = static_cast<int>(a >> 14);
    const int32_t b = sin_table[i];
    const int32_t c = (i == 359) ? 65536 : sin_table[i + 1];
    return b + (((c - b) * static_cast<int32_t>(a & 0x3FFF)) >> 14);
}
}  // namespace

int32_t sin_(int32_t arg) {
    // Worked in 64 bits so that negating the most negative argument is safe.
    int64_t a = arg;
    int32_t sign = 1;
    for (;;) {
        if (a == 0) return 0;
        if (a == kDeg90) return sign * 65536;
        if (a < 0) {
            sign = -sign;
            a = -a;
        } else if (a >= kDeg360) {
            a %= kDeg360;
        } else if (a >= kDeg180) {
            sign = -sign;
            a -= kDeg180;
        } else if (a < kDeg90) {
            return sign * interpolate(a);
        } else {
            a = kDeg180 - a;
        }
    }
}

int32_t cos_(int32_t a) { return sin_(fxa::add32(a, 0x5A0000)); }

Fixed sin_degree(Fixed d) { return Fixed::fromRaw(sin_(fxa::shl32(d.raw(), 4)) >> 4); }

Fixed cos_degree(Fixed d) { return Fixed::fromRaw(sin_(fxa::add32(fxa::shl32(d.raw(), 4), 0x5A0000)) >> 4); }

Fixed tan_degree(Fixed d) {
    const int32_t s = sin_degree(d).raw();
    const int32_t c = cos_degree(d).raw();
    return Fixed::fromRaw(fxa::quot(static_cast<int64_t>(s) * 4096, c));
}

Fixed cot_degree(Fixed d) {
    const int32_t s = sin_degree(d).raw();
    const int32_t c = cos_degree(d).raw();
    return Fixed::fromRaw(fxa::quot(static_cast<int64_t>(c) * 4096, s));
}
