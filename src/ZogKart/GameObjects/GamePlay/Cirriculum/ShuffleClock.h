// The clock that answer sets reseed the shared random generator from when
// they shuffle: the device's calendar in whole seconds, replaceable by tests.
#pragma once
#include <cstdint>

namespace ShuffleClock {

// The current time in whole seconds.
uint64_t seconds();
// Replaces the clock (null restores the device's calendar).
void set(uint64_t (*clock)());

}  // namespace ShuffleClock
