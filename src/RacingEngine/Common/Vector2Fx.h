// Vector2Fx: the racing engine's point or direction on the track plane
// (world x and z), two fx32. Lengths and normalisation run in single
// precision; products saturate.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/RacingMath.h"

class Vector2Fx {
public:
    fx32 x;
    fx32 y;

    constexpr Vector2Fx() : x(0), y(0) {}
    constexpr Vector2Fx(fx32 x_, fx32 y_) : x(x_), y(y_) {}

    fx32 distance(const Vector2Fx& o) const;
    fx32 getNorm() const;
    void normalize();
    // gMulFx32(dx, dx) + gMulFx32(dy, dy), the sum saturated at 2147483647.
    fx32 distanceSquare(const Vector2Fx& o) const;
    // Unsigned angle index between two unit vectors, 0 to half a turn.
    uint16_t calculateAngleIndex(const Vector2Fx& o) const;

    fx32 dotProduct(const Vector2Fx& o) const { return fxa::add32(gMulFx32(x, o.x), gMulFx32(y, o.y)); }

    Vector2Fx operator+(const Vector2Fx& o) const { return Vector2Fx(fxa::add32(x, o.x), fxa::add32(y, o.y)); }
    Vector2Fx operator-(const Vector2Fx& o) const { return Vector2Fx(fxa::sub32(x, o.x), fxa::sub32(y, o.y)); }
    Vector2Fx operator-() const { return Vector2Fx(fxa::neg32(x), fxa::neg32(y)); }
    Vector2Fx operator*(fx32 s) const { return Vector2Fx(gMulFx32(x, s), gMulFx32(y, s)); }
    Vector2Fx& operator+=(const Vector2Fx& o) { return *this = *this + o; }
    Vector2Fx& operator-=(const Vector2Fx& o) { return *this = *this - o; }
    Vector2Fx& operator*=(fx32 s) { return *this = *this * s; }
    bool operator==(const Vector2Fx& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2Fx& o) const { return !(*this == o); }

    static const Vector2Fx ZERO;
    static const Vector2Fx X_AXIS;
    static const Vector2Fx Y_AXIS;
};

inline Vector2Fx operator*(fx32 s, const Vector2Fx& v) { return v * s; }

inline constexpr Vector2Fx Vector2Fx::ZERO{0, 0};
inline constexpr Vector2Fx Vector2Fx::X_AXIS{4096, 0};
inline constexpr Vector2Fx Vector2Fx::Y_AXIS{0, 4096};

// Traces the two components (the collision shapes' self-checks).
void gPrintVector2Fx(const Vector2Fx& v);
