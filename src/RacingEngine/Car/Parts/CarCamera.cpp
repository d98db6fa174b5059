// CarCamera: the registration of the chase camera's creation hook. The
// makers registered and not yet withdrawn are kept in order, so that a
// registration nested in another (the game manager's inside a test
// program's) leaves the outer one when it is withdrawn.
#include "RacingEngine/Car/Parts/CarCamera.h"

#include "RacingEngine/Car/Parts/MakerStack.h"

namespace {
MakerStack<CarCamera::Maker> gCameraMakers;
}  // namespace

CarCamera* CarCamera::make(Car& car, const SResource* carResource) {
    const Maker maker = gCameraMakers.top();
    return maker == nullptr ? nullptr : maker(car, carResource);
}

void CarCamera::Register(Maker maker) { gCameraMakers.push(maker); }

void CarCamera::Withdraw(Maker maker) { gCameraMakers.withdraw(maker); }
