// What the power-ups ask of a kart: whether it is the local player's, and a
// driver animation request.
#pragma once
class Car;

namespace PowerUpKart {

// Driver animation states the power-ups ask for.
enum DriverRequest { DRIVER_THROW = 7, DRIVER_HIT = 13, DRIVER_STRUCK = 19 };

// The kart is driven by the local player (control type 0); false for null.
bool isLocalPlayer(const Car* kart);
// Asks the kart's driver for an animation state; nothing without a driver.
void askDriver(Car* kart, DriverRequest state);

}  // namespace PowerUpKart
