// Integer square root rounded down, found digit by digit (two radicand bits
// and one root bit per step, no division, no floating point). Each step is
// branch-free so the cost does not depend on the digits.
#pragma once
#include <cstdint>

namespace fxsqrt {

inline uint64_t isqrt64(uint64_t v) {
    if (v == 0) return 0;
    uint64_t root = 0;
    // Start at the highest even bit position not above the radicand's top bit.
    uint64_t bit = UINT64_C(1) << ((63 - __builtin_clzll(v)) & ~1);
    while (bit != 0) {
        const uint64_t trial = root + bit;
        const uint64_t take = UINT64_C(0) - static_cast<uint64_t>(v >= trial);  // all ones when the digit is 1
        v -= trial & take;
        root = (root >> 1) + (bit & take);
        bit >>= 2;
    }
    return root;
}

}  // namespace fxsqrt
