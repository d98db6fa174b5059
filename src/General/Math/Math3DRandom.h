// The framework's own linear congruential generator, apart from the racing
// engine's: Math3D::Random_* draw from g_randomSeed, and random_int /
// random_float from a second copy with its own seed g_rand_seed. Every
// draw advances its seed once.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"

// State of Math3D::Random_Int, Random_Real, Random_Fixed and Random_Float (0 at load).
extern uint32_t g_randomSeed;
// State of random_int and random_float (0x755AA55A at load).
extern uint32_t g_rand_seed;

namespace Math3D {

void Random_Seed(int seed);
// A draw in a..b inclusive. The range size is the unsigned value of
// b - a + 1; the full 32-bit range (size 0) gives a plus the raw draw.
int Random_Int(int a, int b);
Fixed Random_Real(Fixed a, Fixed b);
Fixed Random_Fixed(Fixed a, Fixed b);
float Random_Float(float a, float b);

}  // namespace Math3D

int random_int(int a, int b);
float random_float(float a, float b);
