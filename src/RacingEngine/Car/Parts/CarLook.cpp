// CarLook: the common parameters and the registration of the renderer's
// creation hook, kept in order as the chase camera's (CarCamera.cpp).
#include "RacingEngine/Car/Parts/CarLook.h"

#include "RacingEngine/Car/Parts/MakerStack.h"
#include "RacingEngine/Common/SR_Read.h"

fx32 CarLook::sParamBlinkingDuration = 0;
Boolean CarLook::sDrawLight = False;
fx32 CarLook::sParamShakingExtent = 0;

namespace {
MakerStack<CarLook::Maker> gLookMakers;
}  // namespace

void CarLook::sInitCommonParameters(const SResource* behavior) {
    sParamBlinkingDuration = srFx32(behavior, "blinkduration");
    sParamShakingExtent = srFx32(behavior, "shakingextent");
}

CarLook& CarLook::make() {
    const Maker maker = gLookMakers.top();
    return maker == nullptr ? *new CarLook : *maker();
}

void CarLook::Register(Maker maker) { gLookMakers.push(maker); }

void CarLook::Withdraw(Maker maker) { gLookMakers.withdraw(maker); }
