// CollisionKarts: the registration.
#include "RacingEngine/Track/CollisionKarts.h"

namespace {
// Holds one registration; each Register replaces the previous one.
CollisionKarts* gRegisteredKarts = nullptr;
}  // namespace

CollisionKarts* CollisionKarts::get() { return gRegisteredKarts; }

void CollisionKarts::Register(CollisionKarts* karts) { gRegisteredKarts = karts; }

// A stale Withdraw leaves a newer registration in place.
void CollisionKarts::Withdraw(CollisionKarts* karts) {
    if (gRegisteredKarts == karts) gRegisteredKarts = nullptr;
}
