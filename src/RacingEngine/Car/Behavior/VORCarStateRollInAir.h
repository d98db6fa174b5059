// VORCarStateRollInAir: the roll in the air: nothing requests it yet. Its
// begin sets its status bit and its end clears it; the driving comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateRollInAir : public CarStatusState {
public:
    explicit VORCarStateRollInAir(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_ROLLINAIR) {}
};
