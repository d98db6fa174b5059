// Random: the racing engine's uniform integers and fx32 values over the C
// library generator. Every draw calls the generator exactly once, so the
// sequence depends only on the seed and the order of calls. Tests may put
// their own source in place of rand()/srand().
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class Random {
public:
    // The generator behind every draw; values run from 0 to 2147483647.
    struct Source {
        int (*next)();
        void (*seed)(unsigned);
    };

    // srand(low 32 bits of seed).
    static void sSeed(uint64_t seed);
    // rand() mod n; n = 0 gives 0 (the draw still happens).
    static uint32_t sGetUInt32(uint32_t n);
    // From min to max inclusive, either order.
    static fx32 sGetFx32(fx32 min, fx32 max);
    // 0 to 4096 inclusive.
    static fx32 sUnitRandom();
    // 0 to 409600.
    static fx32 sRandPercentage();
    // Even values from -4096 to 4096.
    static fx32 sSymmetricRandom();
    // center plus a value from -amplitude to amplitude.
    static fx32 sShaking(fx32 center, fx32 amplitude);

    // Replaces the generator (null restores rand()/srand()).
    static void sSetSource(const Source* source);

private:
    // float(draw mod 2147483647) x 2^-31: a uniform value from 0 to 1.0.
    static float sUnit();
};
