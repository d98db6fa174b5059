// CarStateTurnaround: the automatic turn-around of a kart facing the wrong
// way. Its begin sets its status bit and its end clears it; the driving comes
// later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class CarStateTurnaround : public CarStatusState {
public:
    explicit CarStateTurnaround(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_TURNAROUND) {}
};
