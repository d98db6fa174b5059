// The collision library's random helpers: its own index generator and the C
// library's generator behind Rand and SRand.
#pragma once
#include <cstdint>

namespace OPC {

// State of GetRandomIndex, 42 at start.
extern uint32_t gRandomGenerator;

// Advances the state (state 2147001325 + 715136305, wrapping) and answers it
// modulo max; 0 for max 0.
uint32_t GetRandomIndex(uint32_t max);
int Rand();
void SRand(uint32_t seed);

}  // namespace OPC
