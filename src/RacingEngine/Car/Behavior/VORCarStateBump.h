// VORCarStateBump: the bump: nothing requests it yet. Its begin sets its
// status bit and its end clears it; the driving comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateBump : public CarStatusState {
public:
    explicit VORCarStateBump(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_BUMP) {}
};
