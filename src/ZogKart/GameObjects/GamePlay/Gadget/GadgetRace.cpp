// The registered word-game race.
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"

namespace {

// The registered race, which is not owned here.
GadgetRace* gCurrent = nullptr;

}  // namespace

GadgetRace* GadgetRace::current() { return gCurrent; }

void GadgetRace::setCurrent(GadgetRace* race) { gCurrent = race; }

// The registration is cleared only when race is the registered one, so withdrawing an older race
// leaves a newer registration in place.
void GadgetRace::withdraw(const GadgetRace* race) {
    if (gCurrent == race) gCurrent = nullptr;
}
