// CarLook: the common parameters and the registration of the renderer's
// creation hook, kept in order as the chase camera's (CarCamera.cpp).
#include "RacingEngine/Car/CarLook.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Read.h"

fx32 CarLook::sParamBlinkingDuration = 0;
Boolean CarLook::sDrawLight = False;
fx32 CarLook::sParamShakingExtent = 0;

namespace {
// Plain data, so that it is set before any registration at a program's start.
constexpr int kMostLookMakers = 8;
CarLook::Maker gLookMakers[kMostLookMakers] = {};
int gLookMakerCount = 0;
}  // namespace

void CarLook::sInitCommonParameters(const SResource* behavior) {
    sParamBlinkingDuration = srFx32(behavior, "blinkduration");
    sParamShakingExtent = srFx32(behavior, "shakingextent");
}

CarLook& CarLook::make() { return gLookMakerCount == 0 ? *new CarLook : *gLookMakers[gLookMakerCount - 1](); }

void CarLook::Register(Maker maker) {
    QZK_ASSERT_MSG(gLookMakerCount < kMostLookMakers, "gLookMakerCount < kMostLookMakers");
    if (maker == nullptr || gLookMakerCount >= kMostLookMakers) return;
    gLookMakers[gLookMakerCount++] = maker;
}

void CarLook::Withdraw(Maker maker) {
    int at = gLookMakerCount - 1;
    while (at >= 0 && gLookMakers[at] != maker) --at;
    if (at < 0) return;
    for (; at + 1 < gLookMakerCount; ++at) gLookMakers[at] = gLookMakers[at + 1];
    gLookMakers[--gLookMakerCount] = nullptr;
}
