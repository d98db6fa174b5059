// 16-bit colour helpers: blend, tint and HSL conversion in fx32.
#include "RacingEngine/Common/GxRgb.h"

#include <algorithm>

#include "RacingEngine/Common/RacingMath.h"

using fxa::add32;
using fxa::sub32;

namespace {
constexpr fx32 k31 = 126976;  // 31.0
// Red is read from bits 11 to 15, green from bits 5 to 9 and blue from bits 0 to 4, each as 5
// bits.
int red(uint16_t c) { return (c >> 11) & 31; }
int green(uint16_t c) { return (c >> 5) & 31; }
int blue(uint16_t c) { return c & 31; }
uint16_t compose(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }
// This maps a 5-bit channel 0..31 onto fx32 0..1.0; for example, 31 gives 4096.
fx32 channelFx(int v) { return FX_DivAsync(v << 12, k31); }
}  // namespace

// Each channel is summed and clamped at 31; for example, red 20 plus red 15 gives 31.
uint16_t gAddBlendGxRgb(uint16_t a, uint16_t b) {
    return compose(std::min(31, red(a) + red(b)), std::min(31, green(a) + green(b)), std::min(31, blue(a) + blue(b)));
}

// The colour b is tinted by a's grey level, the average of a's three channels. A grey of 31
// returns b unchanged, and a grey of 0 returns black.
uint16_t gMulGxRgb(uint16_t a, uint16_t b) {
    int grey = (red(a) + green(a) + blue(a)) / 3;
    auto tint = [grey](int channel) {
        int v = grey * channel / 31;
        return v <= 0 ? 0 : std::min(31, v);
    };
    return compose(tint(red(b)), tint(green(b)), tint(blue(b)));
}

// This computes the HSL sector term ((max - channel) / 6.0 + delta / 2.0) / delta, where 24576 is
// 6.0 and 8192 is 2.0.
fx32 gCalculateDel(fx32 max, fx32 delta, fx32 channel) {
    return gDivFx32(add32(FX_DivAsync(sub32(max, channel), 24576), FX_DivAsync(delta, 8192)), delta);
}

// All three outputs are fractions of 1.0 (4096); a hue of 1365 is one third of a turn and 2730 is
// two thirds.
void gRgb2Hsl(uint16_t colour, fx32& hue, fx32& saturation, fx32& lightness) {
    fx32 r = channelFx(red(colour)), g = channelFx(green(colour)), b = channelFx(blue(colour));
    fx32 mn = std::min({r, g, b}), mx = std::max({r, g, b});
    lightness = FX_DivAsync(mn + mx, 8192);
    // Equal channels give grey, which also avoids dividing by a zero delta.
    if (mn == mx) {
        hue = 0;
        saturation = 0;
        return;
    }
    fx32 delta = mx - mn;
    // Below half lightness the divisor is max + min, and from half up it is 2.0 - (max + min).
    saturation = lightness < 2048 ? gDivFx32(delta, mn + mx) : gDivFx32(delta, 8192 - (mn + mx));
    fx32 dr = gCalculateDel(mx, delta, r), dg = gCalculateDel(mx, delta, g), db = gCalculateDel(mx, delta, b);
    // The largest channel picks the sector. For pure red (31, 0, 0), r is 4096 and dg and db are
    // both 2730, so the hue is 0 and the saturation is 1.0.
    if (r == mx)
        hue = db - dg;
    else if (g == mx)
        hue = 1365 + dr - db;
    else
        hue = 2730 + dg - dr;
    // These two steps bring the hue back into 0..1.0.
    if (hue < 0) hue += 4096;
    if (hue > 4096) hue -= 4096;
}

// h is wrapped once into 0..1.0. The tests against 6h, 2h and 3h then split the range at one
// sixth, one half and two thirds.
fx32 gHue2Rgb(fx32 m1, fx32 m2, fx32 h) {
    if (h < 0) h = add32(h, 4096);
    if (h > 4096) h = sub32(h, 4096);
    if (gMulFx32(h, 24576) < 4096) return add32(m1, gMulFx32(gMulFx32(sub32(m2, m1), 24576), h));
    if (gMulFx32(h, 8192) < 4096) return m2;
    if (gMulFx32(h, 12288) > 8191) return m1;
    return add32(m1, gMulFx32(gMulFx32(sub32(m2, m1), sub32(2730, h)), 24576));
}

uint16_t gHsl2Rgb(fx32 h, fx32 s, fx32 l) {
    // With zero saturation, lightness alone scaled to 0..31 fills all three channel fields.
    if (s == 0) {
        fx32 v = gMulFx32(l, k31);
        if (v == INT32_MIN) return 0;
        if (v == INT32_MAX) return 65535;
        int c = (v >> 12) & 255;
        return static_cast<uint16_t>((c & 31) | (c & 63) << 5 | (c & 31) << 11);
    }
    // m2 is l(1 + s) below half lightness and l + s - l*s from half up; m1 is 2l - m2.
    fx32 m2 = l < 2048 ? gMulFx32(l, add32(s, 4096)) : sub32(add32(s, l), gMulFx32(s, l));
    fx32 m1 = sub32(fxa::shl32(l, 1), m2);
    // Red samples the hue a third of a turn ahead of green, and blue samples it a third of a turn
    // behind.
    fx32 R = gMulFx32(gHue2Rgb(m1, m2, add32(h, 1365)), k31);
    fx32 G = gMulFx32(gHue2Rgb(m1, m2, h), k31);
    fx32 B = gMulFx32(gHue2Rgb(m1, m2, sub32(h, 1365)), k31);
    // Negative red and green are raised to 0 before their bits are taken. Blue is masked instead,
    // with the two 32-bit extremes mapped to 0 and 31.
    if (R < 0) R = 0;
    if (G < 0) G = 0;
    int blueBits = (B >> 12) & 31;
    if (B == INT32_MIN) blueBits = 0;
    if (B == INT32_MAX) blueBits = 31;
    return static_cast<uint16_t>(((R >> 12) & 31) << 11 | ((G >> 12) & 63) << 5 | blueBits);
}
