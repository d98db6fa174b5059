// CarCamera: the registration of the chase camera's creation hook.
#include "RacingEngine/Car/CarCamera.h"

namespace {
CarCamera::Maker gMaker = nullptr;
CarCamera::Maker gPreviousMaker = nullptr;
}  // namespace

CarCamera* CarCamera::make(Car& car, const SResource* carResource) {
    return gMaker != nullptr ? gMaker(car, carResource) : nullptr;
}

void CarCamera::Register(Maker maker) {
    gPreviousMaker = gMaker;
    gMaker = maker;
}

void CarCamera::Withdraw(Maker maker) {
    if (gMaker != maker) return;
    gMaker = gPreviousMaker;
    gPreviousMaker = nullptr;
}
