// EndRaceCarController: the autopilot that drives the player's kart on
// like a computer kart once it has finished, counting the time since.
#pragma once
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Controller/CpuCarController.h"

class EndRaceCarController : public CpuCarController {
public:
    EndRaceCarController(VORCarBehavior* behavior, Car* car) : CpuCarController(behavior, car) {
        mControllerType = CONTROLLER_ENDRACE;
    }

    void update(fx32 dt) override {
        mTimeSinceFinish = fxa::add32(mTimeSinceFinish, dt);
        CpuCarController::update(dt);
    }

    fx32 mTimeSinceFinish = 0;
};
