// VOR_Parabola: y = a x^2 + b x + c on the track plane, the flight path of
// a kart's jump, defined by three of its points.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Vector2Fx.h"

class VOR_Parabola {
public:
    VOR_Parabola() : a(0), b(0), c(0) {}
    VOR_Parabola(int32_t a_, int32_t b_, int32_t c_) : a(a_), b(b_), c(c_) {}

    fx32 getValue(int32_t x) const;
    // The parabola through three points; the x of p1 and p2 and of p2 and
    // p3 must differ (asserted).
    void defFromPoints(const Vector2Fx& p1, const Vector2Fx& p2, const Vector2Fx& p3);
    fx32 getVertexValue() const { return fxa::sub32(c, fxa::mul32(4, a)); }

    fx32 a;
    fx32 b;
    fx32 c;
};
