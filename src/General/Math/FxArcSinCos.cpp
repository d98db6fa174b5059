// Arc sine and arc cosine as 16-bit angle indices: a binary search of one
// column of the sine/cosine table, stopping at the first equal probe.
#include "General/Math/FxTrig.h"

namespace {

// Sine of table entry e; entry 4096 stands for the full turn (sine 0).
int32_t sineOfEntry(int e) { return FX_SinCosTable_[2 * (e & 4095)]; }
int32_t cosineOfEntry(int e) { return FX_SinCosTable_[2 * (e & 4095) + 1]; }

// The argument's low 16 bits, sign-extended.
int32_t low16(fx32 x) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(x))); }

}  // namespace

uint16_t FX_AsinIdx(fx32 x) {
    const int32_t v = low16(x);
    int low = x >= 0 ? 0 : 3072;
    int high = low + 1024;
    int probe = (low + high) / 2;
    for (;;) {
        const int32_t t = sineOfEntry(probe);
        if (v == t) break;
        if (v > t)
            low = probe + 1;
        else
            high = probe - 1;
        if (high < low) break;
        probe = (low + high) / 2;
    }
    return static_cast<uint16_t>(probe * 16);
}

uint16_t FX_AcosIdx(fx32 x) {
    const int32_t v = low16(x);
    int low = x >= 0 ? 0 : 1024;
    int high = low + 1024;
    int probe = (low + high) / 2;
    for (;;) {
        const int32_t t = cosineOfEntry(probe);
        if (v == t) break;
        if (v > t)
            high = probe - 1;
        else
            low = probe + 1;
        if (high < low) break;
        probe = (low + high) / 2;
    }
    return static_cast<uint16_t>(probe * 16 + 8);
}
