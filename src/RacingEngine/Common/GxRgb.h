// 16-bit colour helpers: red in bits 11-15, green in bits 5-9, blue in bits
// 0-4 (bit 10 ignored on input); saturating blend, grey tint and the HSL
// conversion with hue, saturation and lightness as fx32 from 0 to 4096.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

// Per channel min(31, a + b).
uint16_t gAddBlendGxRgb(uint16_t a, uint16_t b);
// b tinted by the grey level of a.
uint16_t gMulGxRgb(uint16_t a, uint16_t b);
void gRgb2Hsl(uint16_t colour, fx32& hue, fx32& saturation, fx32& lightness);
uint16_t gHsl2Rgb(fx32 hue, fx32 saturation, fx32 lightness);
// One channel of the HSL conversion.
fx32 gHue2Rgb(fx32 m1, fx32 m2, fx32 hue);
// ((max - channel) / 6 + delta / 2) / delta.
fx32 gCalculateDel(fx32 max, fx32 delta, fx32 channel);
