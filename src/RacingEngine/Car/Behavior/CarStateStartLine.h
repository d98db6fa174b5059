// CarStateStartLine: the wait on the start grid during the ready stage. Its
// begin sets its status bit and its end clears it; the driving comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class CarStateStartLine : public CarStatusState {
public:
    explicit CarStateStartLine(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_STARTLINE) {}
};
