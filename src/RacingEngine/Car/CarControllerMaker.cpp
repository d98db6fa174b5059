// CarController: the registration of the controllers' creation hook. The
// makers registered and not yet withdrawn are kept in order, so that a
// registration nested in another (the game manager's inside a test
// program's) leaves the outer one when it is withdrawn.
#include "RacingEngine/Car/CarController.h"

#include "General/Debug/Assert.h"

namespace {
// Plain data, so that it is set before any registration at a program's start.
constexpr int kMostControllerMakers = 8;
CarController::Maker gControllerMakers[kMostControllerMakers] = {};
int gControllerMakerCount = 0;
}  // namespace

CarController* CarController::make(Car& car, int kind) {
    return gControllerMakerCount == 0 ? nullptr : gControllerMakers[gControllerMakerCount - 1](car, kind);
}

void CarController::Register(Maker maker) {
    QZK_ASSERT_MSG(gControllerMakerCount < kMostControllerMakers, "gControllerMakerCount < kMostControllerMakers");
    if (maker == nullptr || gControllerMakerCount >= kMostControllerMakers) return;
    gControllerMakers[gControllerMakerCount++] = maker;
}

void CarController::Withdraw(Maker maker) {
    int at = gControllerMakerCount - 1;
    while (at >= 0 && gControllerMakers[at] != maker) --at;
    if (at < 0) return;
    for (; at + 1 < gControllerMakerCount; ++at) gControllerMakers[at] = gControllerMakers[at + 1];
    gControllerMakers[--gControllerMakerCount] = nullptr;
}
