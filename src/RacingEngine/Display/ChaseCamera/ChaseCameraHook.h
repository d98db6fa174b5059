// ChaseCameraHook: makes CameraBehavior the chase camera a player's kart
// creates at set-up (CarCamera's creation hook). The game manager registers
// it at start-up and withdraws it at tear-down.
#pragma once

namespace ChaseCameraHook {

void Register();
void Withdraw();

}  // namespace ChaseCameraHook
