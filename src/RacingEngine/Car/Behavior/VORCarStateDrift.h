// VORCarStateDrift: the drift state: nothing requests it yet. Its begin sets
// its status bit and its end clears it; the driving comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateDrift : public CarStatusState {
public:
    explicit VORCarStateDrift(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_DRIFT) {}
};
