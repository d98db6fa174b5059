// CarStateTurnaround: the automatic turn-around of the player kart after it
// has faced the wrong way too long. The kart is stopped and lifted, and its
// body is rebuilt each frame from the lane direction and a shrinking angle
// until it points along the lane; the next frame asks for normal driving.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class CarStateTurnaround : public CarStatusState {
public:
    explicit CarStateTurnaround(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_TURNAROUND) {}

    // Sets the bit, the lift (gravity speed 5.0) and speed 0.
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;

    // Signed degrees between the body and the lane still to turn; written
    // by the wrong-way check before the state is requested.
    fx32 mRemainingAngle = 0;
};
