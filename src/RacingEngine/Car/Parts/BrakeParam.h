// BrakeParam: the brake part's deceleration, auto-brake and hand-brake
// multiplier.
#pragma once
#include "General/Math/FxTypes.h"

class SResource;

struct BrakeParam {
    void load(const SResource* res);

    fx32 mBrakeDeceleration = 0;
    fx32 mAutoBrake = 0;
    fx32 mHandBrakeMultiplier = 0;
};
