// The saved volume options (statistics items 15 and 16, 0 to 10) as the audio
// device's volume modifiers: one table for start-up and the settings page.
#pragma once
#include "General/Math/Fixed.h"

// A volume option brought into 0..10.
int clampVolumeOption(int option);
// Option / 10 in 20.12, rounded half away from zero: 0, 410, 819, 1229,
// 1638, 2048, 2458, 2867, 3277, 3686, 4096. An option outside 0..10 is clamped.
Fixed optionVolume(int option);
