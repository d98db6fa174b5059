// What the power-ups ask of a kart and of the game around it: whether the
// kart is the local player's, a driver animation request, a badge issued
// once, and a float setting turned into a 20.12 value.
#pragma once
#include "General/Math/FxTypes.h"

class Car;

namespace PowerUpKart {

// Driver animation states the power-ups ask for.
enum DriverRequest { DRIVER_THROW = 7, DRIVER_HIT = 13, DRIVER_STRUCK = 19 };

// The kart is driven by the local player (control type 0); false for null.
bool isLocalPlayer(const Car* kart);
// Asks the kart's driver for an animation state; nothing without a driver.
void askDriver(Car* kart, DriverRequest state);
// Issues the badge unless the profile has it already; nothing without a
// badge record.
void issueBadgeOnce(int badge);
// v * 4096 rounded half away from zero, held at the ends of the fx32 range.
fx32 toFx32(float v);

}  // namespace PowerUpKart
