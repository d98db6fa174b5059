// Reference arithmetic for the fixed-point tests, written from the rounding
// rules with 128-bit integers (independent of the library's own helpers),
// plus a seeded generator of interesting 32-bit inputs.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace mref {

typedef __int128 i128;

inline int32_t low32(i128 v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned __int128>(v))); }
inline int16_t low16(i128 v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned __int128>(v))); }
// Low 64 bits as a signed value (a 64-bit register that wraps).
inline int64_t low64(i128 v) { return static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(v))); }

// Division rounding toward negative infinity (an arithmetic shift by log2 d).
inline i128 floorDiv(i128 n, i128 d) {
    i128 q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) q -= 1;
    return q;
}
// Rounded product: floor((a b + 2048) / 4096), low 32 bits.
inline int32_t mulRound(i128 a, i128 b) { return low32(floorDiv(a * b + 2048, 4096)); }
// Truncated product: floor(a b / 4096), low 32 bits.
inline int32_t mulTrunc(i128 a, i128 b) { return low32(floorDiv(a * b, 4096)); }
// Quotient a 4096 / b truncated toward zero; zero divisor saturates to the sign of a.
inline int32_t quot(i128 num, i128 den) {
    if (den == 0) return num > 0 ? INT32_MAX : (num < 0 ? INT32_MIN : 0);
    return low32(num / den);  // C++ division truncates toward zero
}

// Degree sine with 16 fraction bits (degrees with 16 fraction bits in):
// reduce to [0, 90] degrees by symmetry, then interpolate linearly between
// quarter-degree sines taken from their formula round(65536 sin(i / 4 deg)).
inline int32_t quarterSineRef(int i) {
    const double pi = 3.14159265358979323846;
    return i == 360 ? 65536 : static_cast<int32_t>(std::lround(65536.0 * std::sin(i / 4.0 * pi / 180.0)));
}
inline int32_t sin16Ref(int64_t a) {
    const int64_t d90 = 90 << 16, d180 = 180 << 16, d360 = INT64_C(360) << 16;
    int sign = 1;
    if (a < 0) { sign = -1; a = -a; }
    a %= d360;
    if (a >= d180) { sign = -sign; a -= d180; }
    if (a > d90) a = d180 - a;
    if (a == d90) return sign * 65536;
    const int i = static_cast<int>(a >> 14);
    const int32_t b = quarterSineRef(i), c = quarterSineRef(i + 1);
    return sign * static_cast<int32_t>(b + floorDiv(i128(c - b) * (a & 0x3FFF), 16384));
}
// Fixed-degree sine and cosine (degrees with 12 fraction bits, wrapping << 4).
inline int32_t sinDegreeRef(int32_t d) { return static_cast<int32_t>(floorDiv(sin16Ref(low32(i128(d) * 16)), 16)); }
inline int32_t cosDegreeRef(int32_t d) { return static_cast<int32_t>(floorDiv(sin16Ref(low32(i128(low32(i128(d) * 16)) + 0x5A0000)), 16)); }

// Edge values and a seeded mix of small, medium and full-range inputs.
inline std::vector<int32_t> sampleInputs(uint32_t seed, int count) {
    std::vector<int32_t> v = {0, 1, -1, 2, -2, 3, -3, 2047, 2048, 2049, -2048, -2049, 4095, 4096, 4097,
                              -4095, -4096, -4097, 65535, 65536, -65536, 1 << 20, -(1 << 20),
                              INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 0x40000000, -0x40000000};
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        uint32_t r = rng();
        switch (i % 4) {
        case 0: v.push_back(static_cast<int32_t>(r)); break;
        case 1: v.push_back(static_cast<int32_t>(r % 16385) - 8192); break;
        case 2: v.push_back(static_cast<int32_t>(r % (1u << 24)) - (1 << 23)); break;
        default: v.push_back(static_cast<int32_t>(r) >> (r % 31)); break;
        }
    }
    return v;
}

}  // namespace mref
