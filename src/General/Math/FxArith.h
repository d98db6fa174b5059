// Wrapping and saturating integer helpers shared by the fixed-point library:
// every sum, difference and product that the library lets wrap goes through
// these so the wrap is well defined, and every quotient goes through quot().
#pragma once
#include <cstdint>

namespace fxa {

inline constexpr int32_t low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
inline constexpr int32_t add32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline constexpr int32_t sub32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline constexpr int32_t neg32(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline constexpr int32_t mul32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline constexpr int32_t shl32(int32_t a, int n) { return static_cast<int32_t>(static_cast<uint32_t>(a) << n); }

inline constexpr int64_t add64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline constexpr int64_t sub64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline constexpr int64_t mul64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// Exact 64-bit product of two 32-bit values (never overflows).
inline constexpr int64_t mul(int32_t a, int32_t b) { return static_cast<int64_t>(a) * b; }

// Rounded product: (a b + 2048) >> 12, low 32 bits.
inline constexpr int32_t mulRound(int32_t a, int32_t b) { return low32((mul(a, b) + 2048) >> 12); }
// Truncated product: (a b) >> 12, low 32 bits (toward negative infinity).
inline constexpr int32_t mulTrunc(int32_t a, int32_t b) { return low32(mul(a, b) >> 12); }

// Quotient truncated toward zero, low 32 bits. A zero divisor does not trap:
// it gives the saturated value of the dividend's sign, and 0 for 0 / 0.
inline constexpr int32_t quot(int64_t num, int64_t den) {
    if (den == 0) return num > 0 ? INT32_MAX : (num < 0 ? INT32_MIN : 0);
    return low32(num / den);
}

}  // namespace fxa
