// The shuffle's clock: the wall clock unless a test put its own in place.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/ShuffleClock.h"

#include <ctime>

namespace {
uint64_t (*gClock)() = nullptr;
}

namespace ShuffleClock {

uint64_t seconds() {
    if (gClock != nullptr) return gClock();
    return static_cast<uint64_t>(std::time(nullptr));
}

void set(uint64_t (*clock)()) { gClock = clock; }

}  // namespace ShuffleClock
