// The game's 20.12 fixed-point values in the 16.16 fixed format that GL's
// fixed-point calls take: four more fraction bits, wrapping to 32 bits as
// the rest of the game's fixed-point arithmetic does.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"
#include "General/Math/FxTypes.h"

inline int32_t toGLFixed(fx32 v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 4); }
inline int32_t toGLFixed(Fixed f) { return toGLFixed(f.raw()); }
