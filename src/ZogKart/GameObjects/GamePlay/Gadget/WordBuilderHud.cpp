// The current race's display as a word-builder display.
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderHud.h"

#include "RacingEngine/GamePlay/RaceMode/RaceHud.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

WordBuilderHud* WordBuilderHud::current() {
    if (gScene == nullptr || gScene->mRace == nullptr) return nullptr;
    return dynamic_cast<WordBuilderHud*>(gScene->mRace->mHudManager);
}
