// Texture coordinates of the heads-up display: a pixel position or size as a
// fraction of the texture's, in 4096ths.
#pragma once
#include <cmath>

#include "General/Math/FxTypes.h"

// part / whole x 4096 in floating point, rounded half away from zero; 0 for
// an empty whole (a texture that did not load).
inline fx32 hudTexCoord(int part, int whole) {
    if (whole <= 0) return 0;
    return static_cast<fx32>(std::lround(static_cast<double>(part) / whole * 4096.0));
}
