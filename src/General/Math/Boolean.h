// Boolean: the racing engine's truth value, one 32-bit integer compared
// against the constants True (1) and False (0).
#pragma once
#include <cstdint>

class Boolean {
public:
    constexpr Boolean() : mValue(0) {}
    constexpr explicit Boolean(int32_t v) : mValue(v) {}
    constexpr Boolean(bool b) : mValue(b ? 1 : 0) {}
    constexpr explicit operator bool() const { return mValue != 0; }
    constexpr int32_t value() const { return mValue; }
    constexpr bool operator==(const Boolean& o) const { return mValue == o.mValue; }
    constexpr bool operator!=(const Boolean& o) const { return mValue != o.mValue; }
    constexpr bool operator!() const { return mValue == 0; }

private:
    int32_t mValue;
};

inline constexpr Boolean True(static_cast<int32_t>(1));
inline constexpr Boolean False(static_cast<int32_t>(0));
