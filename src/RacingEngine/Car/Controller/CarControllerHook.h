// CarControllerHook: makes the kart's controllers (CarController's creation
// hook): the pad's for the player's kart, the computer's for a computer
// kart and the autopilot for a player's kart that has finished. The game
// manager registers it at start-up and withdraws it at tear-down.
#pragma once

namespace CarControllerHook {

void Register();
void Withdraw();

}  // namespace CarControllerHook
