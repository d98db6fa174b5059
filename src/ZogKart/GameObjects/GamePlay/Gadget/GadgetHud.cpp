// The current race's display as a word-game display.
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"

#include "RacingEngine/GamePlay/RaceMode/RaceHud.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

GadgetHud* GadgetHud::current() {
    if (gScene == nullptr || gScene->mRace == nullptr) return nullptr;
    return dynamic_cast<GadgetHud*>(gScene->mRace->mHudManager);
}
