// The generator step seed := seed x 214013 + 2531011 (32-bit wrapping) and
// the draws built on it: integers by a folded modulo, and a unit value
// u = (seed >> 16) x 65537 / 2^32 in [0, 1] for float and Fixed draws.
#include "General/Math/Math3DRandom.h"

#include <bit>

uint32_t g_randomSeed = 0;
uint32_t g_rand_seed = 0x755AA55Au;

namespace {

uint32_t step(uint32_t& seed) {
    seed = seed * 214013u + 2531011u;
    return seed;
}

int drawInt(uint32_t& seed, int a, int b) {
    const uint32_t s = step(seed);
    const uint32_t r = s ^ (s >> 15);
    const uint32_t size = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    // The whole 32-bit range has no modulus: every raw draw is in range.
    const uint32_t offset = size == 0 ? r : r % size;
    return static_cast<int>(static_cast<uint32_t>(a) + offset);
}

// 65537 / 2^32 in single precision (bit pattern 0x37800080).
float unit(uint32_t& seed) {
    const uint32_t s = step(seed);
    return static_cast<float>(s >> 16) * std::bit_cast<float>(0x37800080u);
}

float drawFloat(uint32_t& seed, float a, float b) { return a + unit(seed) * (b - a); }

Fixed drawFixed(uint32_t& seed, Fixed a, Fixed b) {
    const int64_t f = Fixed::fromFloat(unit(seed));
    const int64_t span = (b - a).raw();
    return a + Fixed::fromRaw(fxa::low32((fxa::mul64(f, span) + 2048) >> 12));
}

}  // namespace

namespace Math3D {

void Random_Seed(int seed) { g_randomSeed = static_cast<uint32_t>(seed); }
int Random_Int(int a, int b) { return drawInt(g_randomSeed, a, b); }
Fixed Random_Real(Fixed a, Fixed b) { return drawFixed(g_randomSeed, a, b); }
Fixed Random_Fixed(Fixed a, Fixed b) { return drawFixed(g_randomSeed, a, b); }
float Random_Float(float a, float b) { return drawFloat(g_randomSeed, a, b); }

}  // namespace Math3D

int random_int(int a, int b) { return drawInt(g_rand_seed, a, b); }
float random_float(float a, float b) { return drawFloat(g_rand_seed, a, b); }
