// CarRenderHook: a new kart's look is a kart renderer.
#include "RacingEngine/Display/CarRender/CarRenderHook.h"

#include "RacingEngine/Display/CarRender/CarRenderer.h"

namespace CarRenderHook {

namespace {

CarLook* makeCarRenderer() { return new CarRenderer; }

}  // namespace

void Register() { CarLook::Register(&makeCarRenderer); }

void Withdraw() { CarLook::Withdraw(&makeCarRenderer); }

}  // namespace CarRenderHook
