// Independent references for the racing-engine math tests, written from the
// arithmetic rules with 128-bit integers and double precision.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>

namespace ref {

inline int32_t low32(__int128 v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned __int128>(v)));
}
// Floor division by a power of two.
inline __int128 floorDiv(__int128 v, __int128 d) {
    __int128 q = v / d;
    if ((v % d != 0) && (v < 0)) --q;
    return q;
}
// Saturating product: floor((a b + 2048) / 4096) clamped to 32 bits.
inline int32_t mulSat(int32_t a, int32_t b) {
    __int128 q = floorDiv(static_cast<__int128>(a) * b + 2048, 4096);
    if (q > INT32_MAX) return INT32_MAX;
    if (q < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(q);
}
// The library's rounded, wrapping product.
inline int32_t mulWrap(int32_t a, int32_t b) { return low32(floorDiv(static_cast<__int128>(a) * b + 2048, 4096)); }
// (a << 12) / b truncated toward zero, low 32 bits.
inline int32_t div(int32_t a, int32_t b) { return low32((static_cast<__int128>(a) * 4096) / b); }
inline int32_t add(int64_t a, int64_t b) { return low32(static_cast<__int128>(a) + b); }

// float -> fx32: f x 4096, plus 0.5 when f > 0 else minus 0.5, rounded once to
// single precision, truncated toward zero, saturated; NaN gives 0.
inline int32_t toFx(float f) {
    if (std::isnan(f)) return 0;
    double t = static_cast<double>(f) * 4096.0;
    double r = static_cast<double>(static_cast<float>(f > 0 ? t + 0.5 : t - 0.5));
    r = std::trunc(r);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}
inline float toF(int32_t c) { return static_cast<float>(c) / 4096.0f; }

// Roots of a x^2 + b x + c = 0 by the solver's rule: D = b b - 4 a c wrapped
// to 64 bits; no root when D < 0, or when a = b = 0; for a = 0 the single
// root -c / b; otherwise the root s of D rounded to 12 fraction bits, found
// as the integer root of ((D' 2^20) mod 2^64) 2^32 divided by 2^20, and the
// quotients (s - b) / 2a and (-s - b) / 2a, with 0 for both when 2a wraps to
// 0. The outputs are written only when there are roots.
inline bool quadratic(int32_t a, int32_t b, int32_t c, int32_t& x1, int32_t& x2) {
    const __int128 exact = static_cast<__int128>(b) * b - static_cast<__int128>(4) * a * c;
    const int64_t D = static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(exact)));
    if (D < 0 || (a == 0 && b == 0)) return false;
    if (a == 0) {
        x1 = x2 = div(low32(-static_cast<int64_t>(c)), b);
        return true;
    }
    const int64_t Dp = static_cast<int64_t>(static_cast<uint64_t>(D) + 2048) >> 12;
    const unsigned __int128 R = static_cast<unsigned __int128>(static_cast<uint64_t>(Dp) << 20) << 32;
    auto root = static_cast<unsigned __int128>(std::sqrt(static_cast<long double>(R)));
    while (root * root > R) --root;
    while ((root + 1) * (root + 1) <= R) ++root;
    const int64_t s = static_cast<int64_t>(root >> 20);
    const int32_t e = low32(static_cast<int64_t>(a) * 2);
    if (e == 0) {
        x1 = x2 = 0;
        return true;
    }
    x1 = div(low32(s - b), e);
    x2 = div(low32(-s - b), e);
    return true;
}

// A random fx32 with a spread of magnitudes (small, medium, full range).
inline int32_t anyFx(std::mt19937& rng) {
    switch (rng() % 4) {
    case 0: return static_cast<int32_t>(rng() % 16385) - 8192;
    case 1: return static_cast<int32_t>(rng() % 8388609) - 4194304;
    case 2: return static_cast<int32_t>(rng() % 134217729) - 67108864;
    default: return static_cast<int32_t>(rng());
    }
}

}  // namespace ref
