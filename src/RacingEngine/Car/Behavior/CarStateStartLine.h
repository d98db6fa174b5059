// CarStateStartLine: the wait on the start grid during the ready stage. It
// marks the kart and gives the driver figure its start-line pose; no driving
// state runs, so the kart stays where the grid put it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class CarStateStartLine : public CarStatusState {
public:
    explicit CarStateStartLine(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_STARTLINE) {}

    void begin(const VORCarAction& action) override;
    // Only checks that the start-line bit is set.
    void update(fx32 dt) override;
};
