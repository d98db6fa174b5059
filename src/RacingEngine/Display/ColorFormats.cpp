// The colour formats' constants and conversion.
#include "RacingEngine/Display/ColorFormats.h"

// Black and transparent share 0x8000, with only the drawn-pixel bit set; A5R5G5B5's transparent
// clears the alpha bit too.
const ColorB5G5R5 ColorB5G5R5::sWhite{0xFFFF};
const ColorB5G5R5 ColorB5G5R5::sBlack{0x8000};
const ColorB5G5R5 ColorB5G5R5::sTransparent{0x8000};
const ColorA5R5G5B5 ColorA5R5G5B5::sWhite{0xFFFF};
const ColorA5R5G5B5 ColorA5R5G5B5::sBlack{0x8000};
const ColorA5R5G5B5 ColorA5R5G5B5::sTransparent{0x0000};

void ColorR4G4B4::SetColor(const ColorB5G5R5& c) {
    const uint16_t v = c.mValue;
    // Each channel drops its lowest bit and moves red high and blue low; white 0xFFFF gives
    // 0x0FFF.
    mValue = uint16_t(((v >> 1) & 0xF) << 8 | ((v >> 6) & 0xF) << 4 | ((v >> 11) & 0xF));
}
