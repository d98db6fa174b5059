// Small reference helpers shared by the render-system tests: whole pixels as
// Fixed, and the widening of packed texel channels to 8 bits.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"

namespace rendertest {

// p whole pixels.
inline Fixed px(int p) { return Fixed::fromRaw(p * 4096); }

// n bits widened to 8 by repeating the bit pattern (abc becomes abcabcab),
// the widening the renderer applies to packed texels.
inline uint8_t widen(unsigned v, int n) {
    unsigned out = 0;
    for (int filled = 0; filled < 8; filled += n) out = (out << n) | v;
    return static_cast<uint8_t>(out >> (((8 + n - 1) / n) * n - 8));
}

}  // namespace rendertest
