// CameraShakingParam: one camera shake preset as the kart's camera resources
// give it: the channels taking part, each channel's start extent, its flip
// interval in milliseconds and the number of flips over which it dies out.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

struct CameraShakingParam {
    // Bit i set: channel i takes part.
    uint32_t flags = 0;
    // Start extent: a distance for channels 0-2, degrees for 3-5; negative
    // starts the channel in the negative direction.
    fx32 value[6] = {};
    // Time between direction flips, fx32 milliseconds.
    fx32 interval[6] = {};
    // Flips over which the extent falls to zero; 0 or less keeps it.
    int32_t times[6] = {};
};
