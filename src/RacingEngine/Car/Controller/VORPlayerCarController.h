// VORPlayerCarController: the local player's kart, driven by the buttons.
// The button mapping comes later; the input flag and the (dormant)
// auto-drive flag are kept here.
#pragma once
#include "RacingEngine/Car/Controller/CarController.h"

class VORPlayerCarController : public CarController {
public:
    VORPlayerCarController(VORCarBehavior* behavior, Car* car) : CarController(behavior, car) {
        mControllerType = CONTROLLER_PLAYER;
    }

    void reset() override { mAutoDrive = False; }
    void update(fx32) override {}
    void updateOnStartGrid(fx32) override {}

    Boolean mAutoDrive = False;
    int32_t mInputEnabled = 1;
};
