// CarRenderHook: makes CarRenderer the look every new kart creates
// (CarLook's creation hook). The game manager registers it at start-up and
// withdraws it at tear-down.
#pragma once

namespace CarRenderHook {

void Register();
void Withdraw();

}  // namespace CarRenderHook
