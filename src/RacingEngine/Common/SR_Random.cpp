// Random: single-precision draws over the C library generator.
#include "RacingEngine/Common/SR_Random.h"

#include <cstdlib>

#include "General/Math/FxArith.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {
int libraryNext() { return std::rand(); }
void librarySeed(unsigned s) { std::srand(s); }
const Random::Source kLibrary = {libraryNext, librarySeed};
// sSource is shared by every draw and by sSeed; it starts at the C library pair.
const Random::Source* sSource = &kLibrary;

uint32_t draw() { return static_cast<uint32_t>(sSource->next()); }
}  // namespace

void Random::sSetSource(const Source* source) { sSource = source != nullptr ? source : &kLibrary; }

// Only the low 32 bits reach the generator, so seeds 1 and 0x100000001 give the same sequence.
void Random::sSeed(uint64_t seed) { sSource->seed(static_cast<unsigned>(seed & 0xFFFFFFFFu)); }

float Random::sUnit() { return static_cast<float>(draw() % 2147483647u) * (1.0f / 2147483648.0f); }

uint32_t Random::sGetUInt32(uint32_t n) {
    uint32_t r = draw();
    return n != 0 ? r % n : 0;
}

fx32 Random::sGetFx32(fx32 min, fx32 max) {
    float lo = gFx32ToFloat(min);
    float hi = gFx32ToFloat(max);
    return gFloatToFx32(lo + (hi - lo) * sUnit());
}

fx32 Random::sUnitRandom() { return gFloatToFx32(sUnit()); }

fx32 Random::sRandPercentage() { return gFloatToFx32(sUnit() * 100.0f); }

// 2 x unit - 4096 maps 0..4096 onto -4096..4096; a unit value of 2048 gives 0.
fx32 Random::sSymmetricRandom() { return 2 * gFloatToFx32(sUnit()) - 4096; }

fx32 Random::sShaking(fx32 center, fx32 amplitude) {
    // -amplitude is formed in unsigned arithmetic; a negative amplitude only swaps lo and hi, and
    // the range stays the same.
    float lo = gFx32ToFloat(static_cast<fx32>(0u - static_cast<uint32_t>(amplitude)));
    float hi = gFx32ToFloat(amplitude);
    return fxa::add32(center, gFloatToFx32(lo + (hi - lo) * sUnit()));
}
