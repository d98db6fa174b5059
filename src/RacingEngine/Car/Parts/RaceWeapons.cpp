// RaceWeapons: the registration.
#include "RacingEngine/Car/Parts/RaceWeapons.h"

namespace {
// Null until a module registers; get() then returns null, so every caller must check it.
RaceWeapons* gRegisteredWeapons = nullptr;
}  // namespace

RaceWeapons* RaceWeapons::get() { return gRegisteredWeapons; }

void RaceWeapons::Register(RaceWeapons* weapons) { gRegisteredWeapons = weapons; }

void RaceWeapons::Withdraw(RaceWeapons* weapons) {
    // A stale Withdraw leaves a newer registration in place.
    if (gRegisteredWeapons == weapons) gRegisteredWeapons = nullptr;
}
