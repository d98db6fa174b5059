// The checks the airborne states share: whether the race is over, and how
// high the kart is above what it stands on (the ramp under it, else its
// lane's ground point).
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class VORCarBehavior;

// A status bit no part of the game sets; like a boost it keeps a drift
// from ending by a hop or the released input, and a landing from starting one.
constexpr uint32_t kStatusHoldsDrift = 0x4;

// The race scene's race has reported the race over; with no scene or race
// nothing is over.
bool gIsRaceOver();

// The behaviour's position height minus the last ramp height when the kart
// is on a ramp, else minus its lane's ground height.
fx32 gHeightAboveGround(const VORCarBehavior& behavior);

// The height above ground, taken as a float, is below 0.4 (1638.4).
bool gIsCloseToGround(const VORCarBehavior& behavior);
