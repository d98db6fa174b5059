// CarController: the registration of the controllers' creation hook. The
// makers registered and not yet withdrawn are kept in order, so that a
// registration nested in another (the game manager's inside a test
// program's) leaves the outer one when it is withdrawn.
#include "RacingEngine/Car/CarController.h"

#include "RacingEngine/Car/Parts/MakerStack.h"

namespace {
MakerStack<CarController::Maker> gControllerMakers;
}  // namespace

CarController* CarController::make(Car& car, int kind) {
    const Maker maker = gControllerMakers.top();
    return maker == nullptr ? nullptr : maker(car, kind);
}

void CarController::Register(Maker maker) { gControllerMakers.push(maker); }

void CarController::Withdraw(Maker maker) { gControllerMakers.withdraw(maker); }
