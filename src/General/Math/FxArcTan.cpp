// Arc tangents of a ratio and of a direction, in fx32 radians or as 16-bit
// angle indices, by lookup of the 129-entry arc tangent tables at
// ratio >> 5. Magnitudes are taken in 64 bits, so -2^31 has its true
// magnitude and every lookup stays inside the table.
#include <cstdlib>

#include "General/Math/FxTrig.h"

namespace {

// Half, quarter and eighth turn in the unit of one table.
struct Turns {
    int32_t half, quarter, eighth;
};
const Turns kRadians = {12868, 6434, 3217};
const Turns kIndices = {32768, 16384, 8192};

template <typename T>
int32_t lookup(const T* table, int64_t ratio) {
    int64_t i = ratio >> 5;
    if (i < 0) i = 0;
    if (i > 127) i = 127;
    return table[i];
}

// L(p, q) = T[((p << 12) / q) >> 5] for 0 <= p <= q, q > 0.
template <typename T>
int32_t ratioLookup(const T* table, int64_t p, int64_t q) { return lookup(table, (p * 4096) / q); }

template <typename T>
int32_t atanOne(const T* table, const Turns& u, fx32 x) {
    const int64_t v = x;
    if (v >= 0 && v < 4096) return lookup(table, v);
    if (v == 4096) return u.eighth;
    if (v > 4096) return u.quarter - lookup(table, (INT64_C(1) << 24) / v);
    if (v > -4096) return -lookup(table, -v);
    if (v == -4096) return -u.eighth;
    return lookup(table, (INT64_C(1) << 24) / -v) - u.quarter;
}

template <typename T>
int32_t atanTwo(const T* table, const Turns& u, fx32 y, fx32 x) {
    if (y == 0) return x < 0 ? u.half : 0;
    if (x == 0) return y > 0 ? u.quarter : -u.quarter;
    const int64_t ay = std::llabs(static_cast<int64_t>(y));
    const int64_t ax = std::llabs(static_cast<int64_t>(x));
    if (y > 0) {
        if (x > 0) {
            if (ay < ax) return ratioLookup(table, ay, ax);
            if (ay == ax) return u.eighth;
            return u.quarter - ratioLookup(table, ax, ay);
        }
        if (ay > ax) return u.quarter + ratioLookup(table, ax, ay);
        if (ay == ax) return u.quarter + u.eighth;
        return u.half - ratioLookup(table, ay, ax);
    }
    if (x > 0) {
        if (ay > ax) return -u.quarter + ratioLookup(table, ax, ay);
        if (ay == ax) return -u.eighth;
        return -ratioLookup(table, ay, ax);
    }
    if (ay < ax) return -u.half + ratioLookup(table, ay, ax);
    if (ay == ax) return -u.half + u.eighth;
    return -u.quarter - ratioLookup(table, ax, ay);
}

fx32 radians(int32_t r) { return static_cast<int16_t>(static_cast<uint16_t>(r)); }
uint16_t toIndex(int32_t r) { return static_cast<uint16_t>(r); }

}  // namespace

fx32 FX_Atan(fx32 x) { return radians(atanOne(FX_AtanTable_, kRadians, x)); }
uint16_t FX_AtanIdx(fx32 x) { return toIndex(atanOne(FX_AtanIdxTable_, kIndices, x)); }
fx32 FX_Atan2(fx32 y, fx32 x) { return radians(atanTwo(FX_AtanTable_, kRadians, y, x)); }
uint16_t FX_Atan2Idx(fx32 y, fx32 x) { return toIndex(atanTwo(FX_AtanIdxTable_, kIndices, y, x)); }
