// Arc sine and arc cosine as 16-bit angle indices: a binary search of one
// column of the sine/cosine table, stopping at the first equal probe. The
// bounds move without branches, so the cost does not depend on the path.
#include "General/Math/FxTrig.h"

namespace {

// Sine of table entry e; entry 4096 stands for the full turn (sine 0).
int32_t sineOfEntry(int e) { return FX_SinCosTable_[2 * (e & 4095)]; }
int32_t cosineOfEntry(int e) { return FX_SinCosTable_[2 * (e & 4095) + 1]; }

// The argument's low 16 bits, sign-extended.
int32_t low16(fx32 x) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(x))); }

// a where mask is all ones, b where it is zero.
int pick(int mask, int a, int b) { return (a & mask) | (b & ~mask); }

// The last probed entry of the search for v in entries [low, low + 1024]
// of the column read by value(); ascending columns move low up when v is
// greater than the probe, descending columns move high down.
template <typename Value>
int search(int32_t v, int low, bool ascending, Value value) {
    int high = low + 1024;
    int probe = (low + high) >> 1;
    for (;;) {
        const int32_t t = value(probe);
        if (v == t) break;
        const int above = -static_cast<int>(v > t);
        const int up = ascending ? above : ~above;  // all ones: continue in the upper entries
        low = pick(up, probe + 1, low);
        high = pick(up, high, probe - 1);
        if (high < low) break;
        probe = (low + high) >> 1;
    }
    return probe;
}

}  // namespace

uint16_t FX_AsinIdx(fx32 x) {
    const int e = search(low16(x), x >= 0 ? 0 : 3072, true, sineOfEntry);
    return static_cast<uint16_t>(e * 16);
}

uint16_t FX_AcosIdx(fx32 x) {
    const int e = search(low16(x), x >= 0 ? 0 : 1024, false, cosineOfEntry);
    return static_cast<uint16_t>(e * 16 + 8);
}
