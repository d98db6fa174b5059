// KartGameServices: the registration and the defaults.
#include "RacingEngine/GamePlay/KartGameServices.h"

namespace {
KartGameServices* gRegistered = nullptr;
}  // namespace

// The defaults object is built on the first call and lives to program exit.
KartGameServices& KartGameServices::get() {
    static KartGameServices defaults;
    return gRegistered != nullptr ? *gRegistered : defaults;
}

void KartGameServices::Register(KartGameServices* services) { gRegistered = services; }

// Clears only a matching registration, so a late withdraw keeps a newer one in place.
void KartGameServices::Withdraw(KartGameServices* services) {
    if (gRegistered == services) gRegistered = nullptr;
}
