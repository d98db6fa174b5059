// Packing and unpacking a heads-up display picture's colour word.
#include "ZogKart/UI/HudObject.h"

// R goes in the low byte: setColor(255, 128, 0, 255) gives 0xFF0080FF, and getColor splits that
// word back into the same four bytes.
void HudObject::setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    mColor = static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
             static_cast<uint32_t>(a) << 24;
}

void HudObject::getColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const {
    r = static_cast<uint8_t>(mColor);
    g = static_cast<uint8_t>(mColor >> 8);
    b = static_cast<uint8_t>(mColor >> 16);
    a = static_cast<uint8_t>(mColor >> 24);
}
