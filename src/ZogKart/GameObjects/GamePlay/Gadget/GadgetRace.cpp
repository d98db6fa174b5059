// The current race scene's race as a word-game race.
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"

#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

GadgetRace* GadgetRace::current() {
    if (gScene == nullptr || gScene->mRace == nullptr) return nullptr;
    return dynamic_cast<GadgetRace*>(gScene->mRace);
}
