// The clock that answer sets reseed the shared random generator from when
// they shuffle: the wall clock in whole seconds, replaceable by tests.
#pragma once
#include <cstdint>

namespace ShuffleClock {

// The current time in whole seconds.
uint64_t seconds();
// Replaces the clock (null restores the wall clock).
void set(uint64_t (*clock)());

}  // namespace ShuffleClock
