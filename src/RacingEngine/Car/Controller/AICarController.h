// AICarController: the computer opponents; their decisions and catch-up
// come later.
#pragma once
#include "RacingEngine/Car/Controller/CpuCarController.h"

class AICarController : public CpuCarController {
public:
    AICarController(VORCarBehavior* behavior, Car* car) : CpuCarController(behavior, car) {
        mControllerType = CONTROLLER_AI;
    }
};
