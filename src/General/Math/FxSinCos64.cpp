// High-precision sine and cosine of fx32 radians as 32.32 fx64c values:
// octant reduction by a 4/pi product, mirroring, then a short Taylor
// series on unsigned 32-bit fractions (no floating point, no division).
#include "General/Math/FxTrig.h"

namespace {

const uint64_t kOne = UINT64_C(1) << 32;

uint32_t hi(uint64_t p) { return static_cast<uint32_t>(p >> 32); }

// u = hi((1 - u) hi(x2 c)) for each coefficient, starting from hi(x2 c0).
uint32_t nestedSeries(uint32_t x2, uint32_t c0, const uint32_t (&c)[3]) {
    uint32_t u = hi(static_cast<uint64_t>(x2) * c0);
    for (uint32_t coef : c) u = hi((kOne - u) * hi(static_cast<uint64_t>(x2) * coef));
    return u;
}

// t (1 - t^2/6 (1 - t^2/20 (1 - t^2/42 (1 - t^2/72)))) with t = f pi/4.
uint64_t sineSeries(uint32_t f) {
    static const uint32_t c[3] = {0x03C2857Cu, 0x07E54B84u, 0x14ABBCE6u};
    uint32_t x2 = hi(static_cast<uint64_t>(f) * f);
    uint32_t u = nestedSeries(x2, 0x02317888u, c);
    return hi(static_cast<uint64_t>(f) * (0xC90FDAA2u - u));
}

// 1 - t^2/2 (1 - t^2/12 (1 - t^2/30 (1 - t^2/56))) with t = f pi/4.
uint64_t cosineSeries(uint32_t f) {
    static const uint32_t c[3] = {0x054387ADu, 0x0D28D331u, 0x4EF4F327u};
    uint32_t x2 = hi(static_cast<uint64_t>(f) * f);
    return kOne - nestedSeries(x2, 0x02D1E41Du, c);
}

// Sine (cosine = false) or cosine of the non-negative angle mag.
fx64c sinCosOfMagnitude(uint32_t mag, bool cosine) {
    // a 4/pi: the upper 32 bits are the octant, the lower the position in it.
    int64_t p = static_cast<int64_t>(static_cast<uint64_t>(mag) * UINT64_C(0x145F306DD)) >> 12;
    uint32_t k = static_cast<uint32_t>(static_cast<uint64_t>(p) >> 32);
    uint64_t f = static_cast<uint32_t>(static_cast<uint64_t>(p));
    if (k & 1u) f = kOne - f;
    bool sineOctant = ((k & 3u) == 0 || (k & 3u) == 3);
    bool useSine = cosine ? !sineOctant : sineOctant;
    uint64_t value;
    if (f == kOne)
        value = 0xB504F334u;
    else
        value = useSine ? sineSeries(static_cast<uint32_t>(f)) : cosineSeries(static_cast<uint32_t>(f));
    bool negate = cosine ? (((k + 2u) & 7u) >= 4u) : ((k & 7u) >= 4u);
    int64_t v = static_cast<int64_t>(value);
    return negate ? -v : v;
}

uint32_t magnitude(fx32 a) { return a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a); }

}  // namespace

fx64c FX_SinFx64c(fx32 rad) {
    fx64c s = sinCosOfMagnitude(magnitude(rad), false);
    return rad < 0 ? -s : s;
}

fx64c FX_CosFx64c(fx32 rad) { return sinCosOfMagnitude(magnitude(rad), true); }
