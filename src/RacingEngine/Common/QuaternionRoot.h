// Helpers shared by the two quaternion classes: their bit-by-bit square
// root and the rounding of a 32.32 sine or cosine to fx32.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

// fx32 root of n: the 24-bit root of ((n x 16) mod 2^32) x 2^16, divided by
// 16; floor(sqrt(n x 4096)) for n below 2^28.
fx32 gQuaternionRoot(fx32 n);

// A 32.32 value rounded to fx32 through single precision (half away from zero).
fx32 gFx64cToFx32(fx64c v);
