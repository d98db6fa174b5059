// RaceRuleBytes: what the track objects read of the race settings: whether
// the second mode byte holds 2 (which turns mangoes and giraffes off; no
// race sets it) and the engine class that picks the element of per-class
// tuning arrays.
#pragma once
#include "General/Math/Boolean.h"

namespace RaceRuleBytes {

// False without game-wide data.
Boolean secondModeIsTwo();
// The engine class (0 to 3); 255 when unset, 0 without game-wide data.
int engineClass();

}  // namespace RaceRuleBytes
