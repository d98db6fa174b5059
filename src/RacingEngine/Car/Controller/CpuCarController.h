// CpuCarController: path and lane following for karts without a driver at
// the buttons; the following comes later. Leaving a kart gives its
// behaviour back the plain steering factor 1.0.
#pragma once
#include "RacingEngine/Car/Controller/CarController.h"

class CpuCarController : public CarController {
public:
    CpuCarController(VORCarBehavior* behavior, Car* car) : CarController(behavior, car) {
        mControllerType = CONTROLLER_CPU;
    }
    ~CpuCarController() override;

    void update(fx32) override {}
    void updateOnStartGrid(fx32) override {}
};
