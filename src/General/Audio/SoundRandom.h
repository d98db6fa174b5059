// The audio subsystem's random generator: one 32-bit state for the process,
// 0 when the program is loaded and never seeded, so that random sound picks
// repeat the same sequence after every start.
#pragma once
#include <cstdint>

extern uint32_t randomSeed;

// Advances the state: state x 214013 + 2531011 modulo 2^32; returns it.
uint32_t gAdvanceRandom();
// The fraction (state >> 16) x 2^-16 of the advanced state, in single precision.
float gRandomFraction();

// a + fraction x (b - a) in single precision, truncated toward zero.
template <class T>
T gRandom(T a, T b);
template <>
int gRandom<int>(int a, int b);
