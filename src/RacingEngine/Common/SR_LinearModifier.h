// LinearModifier: moves a value toward a target at a fixed rate per second
// and stops there; the race cameras and scene effects drive one each.
#pragma once
#include "General/Math/FxTypes.h"

class LinearModifier {
public:
    LinearModifier() = default;
    void reset();
    // rate = speed when current < target, else -speed.
    void setTarget(fx32 target, fx32 speed);
    void setCurrent(fx32 current) { mCurrent = current; }
    // current += dt x rate (rounded, wrapping); stops at the target once passed.
    void update(fx32 dt);

    fx32 mRate = 0;
    fx32 mTarget = 0;
    fx32 mCurrent = 0;
};
