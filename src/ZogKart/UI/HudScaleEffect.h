// A scale factor swung back and forth between two bounds (a triangle wave
// reflected at both); the owner reads `mCurrent` each frame and clears
// `mActive` to stop the pulse.
#pragma once
#include "General/Math/FxTypes.h"

class HudScaleEffect {
public:
    // Starts at high; rate is in units a second, its sign the direction.
    void start(float low, float high, float rate);
    void update(fx32 dt);

    float mLow = 0.0f;
    float mHigh = 0.0f;
    float mCurrent = 0.0f;
    float mRate = 0.0f;
    bool mActive = false;
};
