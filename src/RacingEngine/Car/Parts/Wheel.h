// Wheel: one of the kart's four wheels as the renderer draws it: the last
// spin speed handed in, the steering angle and the accumulated spin angle.
#pragma once
#include "General/Math/FxTypes.h"

class Wheel {
public:
    enum EWheel { FRONT_LEFT = 0, FRONT_RIGHT = 1, REAR_LEFT = 2, REAR_RIGHT = 3, COUNT = 4 };

    void initialize() {}
    void reset() { mSpinSpeed = mSteeringAngle = mSpinAngle = 0; }
    // Spin angle += dt x spinSpeed (rounded, saturated to 32 bits).
    void update(fx32 dt, fx32 spinSpeed);

    fx32 mSpinSpeed = 0;
    fx32 mSteeringAngle = 0;
    fx32 mSpinAngle = 0;
};
