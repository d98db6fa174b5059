// The collision library's random helpers.
#include "General/Collision/Opcode/Ice/IceRandom.h"

#include <cstdlib>

namespace OPC {

uint32_t gRandomGenerator = 42;

uint32_t GetRandomIndex(uint32_t max) {
    gRandomGenerator = gRandomGenerator * 2147001325u + 715136305u;
    // A zero bound has no index to give; answering 0 keeps the caller safe.
    return max == 0 ? 0 : gRandomGenerator % max;
}

int Rand() { return std::rand(); }

void SRand(uint32_t seed) { std::srand(seed); }

}  // namespace OPC
