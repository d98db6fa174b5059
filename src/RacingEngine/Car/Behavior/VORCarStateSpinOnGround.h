// VORCarStateSpinOnGround: the spin on the ground after a hit. Its begin sets
// its status bit and its end clears it; the driving comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateSpinOnGround : public CarStatusState {
public:
    explicit VORCarStateSpinOnGround(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_SPINONGROUND) {}
};
