// The colour affectors' reading of a colour channel: a byte c stands for the
// 20.12 value c x 16 (255 is 4080, just under 1.0), and a 20.12 value goes
// back to a byte clamped to 0..255.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

namespace Ogre {

inline int64_t channelValue(uint8_t c) { return int64_t{c} * 16; }

// 0 below 0, 255 from 4096 (1.0) up, otherwise the value shifted right by 4.
inline uint8_t channelClamp(int64_t v) {
    if (v < 0) return 0;
    if (v >= 4096) return 255;
    return static_cast<uint8_t>(v >> 4);
}

// The byte moved by a 20.12 change; the sum is formed in 64 bits, so that a
// saturated change still clamps instead of wrapping.
inline uint8_t channelAdd(uint8_t c, fx32 change) { return channelClamp(channelValue(c) + change); }

}  // namespace Ogre
