// VORCarStateAttackToAir: the attack into the air: nothing requests it yet.
// Its begin sets its status bit and its end clears it; the driving comes
// later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateAttackToAir : public CarStatusState {
public:
    explicit VORCarStateAttackToAir(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_ATTACKTOAIR) {}
};
