// Fixed-point spellings shared by the collision tests: one unit, numbers and
// vectors from decimals (rounded to the nearest 1/4096), and a check of both
// components of a 2D vector.
#pragma once
#include <cmath>

#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace colltest {

constexpr fx32 ONE = 4096;
inline fx32 fx(double d) { return static_cast<fx32>(std::lround(d * 4096)); }
inline Vector2Fx v2(double x, double y) { return Vector2Fx(fx(x), fx(y)); }
inline Vector3Fx v3(double x, double y, double z) { return Vector3Fx(fx(x), fx(y), fx(z)); }

}  // namespace colltest

#define EXPECT_V2(a, ex, ey)  \
    do {                      \
        EXPECT_EQ((a).x, ex); \
        EXPECT_EQ((a).y, ey); \
    } while (0)
