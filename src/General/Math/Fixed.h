// Fixed: the framework's 20.12 fixed-point number (alias real). One raw
// 32-bit value; products round half up, quotients truncate toward zero, and
// everything wraps to 32 bits except a zero divisor, which saturates.
#pragma once
#include <cstdint>

#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"

class Fixed {
public:
    constexpr Fixed() : mValue(0) {}
    // An integer n becomes n x 4096 (low 32 bits).
    constexpr Fixed(int n) : mValue(static_cast<int32_t>(static_cast<uint32_t>(n) << 12)) {}
    // Rounds half away from zero in single precision, then keeps the low 32 bits.
    Fixed(float f) : mValue(fromFloat(f)) {}
    Fixed(double d) : mValue(fromFloat(static_cast<float>(d))) {}

    static constexpr Fixed fromRaw(fx32 raw) { Fixed r; r.mValue = raw; return r; }
    constexpr fx32 raw() const { return mValue; }
    constexpr void setRaw(fx32 raw) { mValue = raw; }

    float toFloat() const { return static_cast<float>(mValue) * (1.0f / 4096.0f); }
    // Arithmetic shift: rounds toward negative infinity (-0.5 gives -1).
    constexpr int toInt() const { return mValue >> 12; }
    explicit operator float() const { return toFloat(); }
    explicit constexpr operator int() const { return toInt(); }

    static int32_t fromFloat(float f) {
        float scaled = f * 4096.0f;
        scaled = (f > 0.0f) ? scaled + 0.5f : scaled - 0.5f;
        return static_cast<int32_t>(static_cast<uint64_t>(truncToInt64(scaled)));
    }
    // Truncation toward zero to 64 bits. A value beyond the 64-bit range takes
    // the nearest end of it and not-a-number gives 0, as a saturating hardware
    // conversion does; a plain cast would be undefined there.
    static int64_t truncToInt64(float v) {
        if (v != v) return 0;
        if (v >= 9223372036854775808.0f) return INT64_MAX;
        if (v < -9223372036854775808.0f) return INT64_MIN;
        return static_cast<int64_t>(v);
    }
    constexpr Fixed operator+(Fixed o) const { return fromRaw(fxa::add32(mValue, o.mValue)); }
    constexpr Fixed operator-(Fixed o) const { return fromRaw(fxa::sub32(mValue, o.mValue)); }
    constexpr Fixed operator-() const { return fromRaw(fxa::neg32(mValue)); }
    constexpr Fixed operator*(Fixed o) const { return fromRaw(fxa::mulRound(mValue, o.mValue)); }
    // (a << 12) / b in 64 bits, truncated toward zero; a zero divisor saturates.
    constexpr Fixed operator/(Fixed o) const { return fromRaw(fxa::quot(fxa::mul(mValue, 4096), o.mValue)); }
    constexpr Fixed& operator+=(Fixed o) { *this = *this + o; return *this; }
    constexpr Fixed& operator-=(Fixed o) { *this = *this - o; return *this; }
    constexpr Fixed& operator*=(Fixed o) { *this = *this * o; return *this; }
    constexpr Fixed& operator/=(Fixed o) { *this = *this / o; return *this; }

    constexpr bool operator==(Fixed o) const { return mValue == o.mValue; }
    constexpr bool operator!=(Fixed o) const { return mValue != o.mValue; }
    constexpr bool operator<(Fixed o) const { return mValue < o.mValue; }
    constexpr bool operator<=(Fixed o) const { return mValue <= o.mValue; }
    constexpr bool operator>(Fixed o) const { return mValue > o.mValue; }
    constexpr bool operator>=(Fixed o) const { return mValue >= o.mValue; }

private:
    int32_t mValue;
};

typedef Fixed real;

static_assert(sizeof(Fixed) == 4, "Fixed is one 32-bit raw value");
