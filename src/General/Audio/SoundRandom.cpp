// The audio subsystem's shared random generator.
#include "General/Audio/SoundRandom.h"

#include "General/Math/Fixed.h"

// Starting from 0, the first advance returns 2531011.
uint32_t randomSeed = 0;

uint32_t gAdvanceRandom() {
    randomSeed = randomSeed * 214013u + 2531011u;
    return randomSeed;
}

// Only the top 16 bits are used, so the fraction runs from 0 to 65535/65536 and stays below 1.
float gRandomFraction() { return static_cast<float>(gAdvanceRandom() >> 16) * (1.0f / 65536.0f); }

template <>
int gRandom<int>(int a, int b) {
    float f = gRandomFraction();
    float v = static_cast<float>(a) + f * static_cast<float>(b - a);
    // Example: gRandom<int>(0, 10) with a fraction of 0.5 gives 5.
    return static_cast<int>(Fixed::truncToInt64(v));
}
