// VORCarStateJump: the jump state: nothing requests it yet. Its begin sets
// the jump bit; its end keeps it, as only an attack into the air clears it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateJump : public CarStatusState {
public:
    explicit VORCarStateJump(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_JUMP, false) {}
};
