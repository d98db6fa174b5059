// CarCamera: the registration of the chase camera's creation hook. The
// makers registered and not yet withdrawn are kept in order, so that a
// registration nested in another (the game manager's inside a test
// program's) leaves the outer one when it is withdrawn.
#include "RacingEngine/Car/CarCamera.h"

#include "General/Debug/Assert.h"

namespace {
// Plain data, so that it is set before any registration at a program's start.
constexpr int kMostCameraMakers = 8;
CarCamera::Maker gCameraMakers[kMostCameraMakers] = {};
int gCameraMakerCount = 0;
}  // namespace

CarCamera* CarCamera::make(Car& car, const SResource* carResource) {
    return gCameraMakerCount == 0 ? nullptr : gCameraMakers[gCameraMakerCount - 1](car, carResource);
}

void CarCamera::Register(Maker maker) {
    QZK_ASSERT_MSG(gCameraMakerCount < kMostCameraMakers, "gCameraMakerCount < kMostCameraMakers");
    if (maker == nullptr || gCameraMakerCount >= kMostCameraMakers) return;
    gCameraMakers[gCameraMakerCount++] = maker;
}

void CarCamera::Withdraw(Maker maker) {
    int at = gCameraMakerCount - 1;
    while (at >= 0 && gCameraMakers[at] != maker) --at;
    if (at < 0) return;
    for (; at + 1 < gCameraMakerCount; ++at) gCameraMakers[at] = gCameraMakers[at + 1];
    gCameraMakers[--gCameraMakerCount] = nullptr;
}
