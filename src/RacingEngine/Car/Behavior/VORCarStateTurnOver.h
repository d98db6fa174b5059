// VORCarStateTurnOver: the turn-over of a kart thrown by an obstacle. Its
// begin sets its status bit and its end clears it; the driving comes later.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateTurnOver : public CarStatusState {
public:
    explicit VORCarStateTurnOver(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_TURNOVER) {}
};
