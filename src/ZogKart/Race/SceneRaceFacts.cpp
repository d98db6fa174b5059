// The race facts read from the current race scene and the race settings.
#include "ZogKart/Race/SceneRaceFacts.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"

namespace {

// Null when there is no current scene or its scene has no race; each fact built on it then answers
// false or 0.
Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

const RaceSettings* settingsInSceneRaceFacts() {
    return GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
}

}  // namespace

bool SceneRaceFacts::hasRace() const { return currentRace() != nullptr; }

bool SceneRaceFacts::isRaceOver() const {
    const Race* race = currentRace();
    return race != nullptr && race->isRaceOver() != False;
}

// Answers 0 both without race settings and for track 0; the driver type below does the same.
int SceneRaceFacts::trackId() const {
    return settingsInSceneRaceFacts() != nullptr ? settingsInSceneRaceFacts()->mTrackId : 0;
}

int SceneRaceFacts::playerDriverType() const {
    return settingsInSceneRaceFacts() != nullptr ? int(settingsInSceneRaceFacts()->mPlayerDriver) : 0;
}

// True only while a race exists, it has a player kart and that kart holds a power-up.
bool SceneRaceFacts::playerHoldsPowerUp() const {
    const Race* race = currentRace();
    return race != nullptr && race->mPlayerCar != nullptr && race->mPlayerCar->mHasWeapon != False;
}

// Reads the race registered with the word games, not the scene's race; any race without a
// WordBuilderGadgetManager answers REWARD_POWERUP.
int SceneRaceFacts::wordBuilderRewardKind() const {
    const GadgetRace* race = GadgetRace::current();
    const auto* manager =
        race != nullptr ? dynamic_cast<const WordBuilderGadgetManager*>(race->getGadgetManager()) : nullptr;
    return manager != nullptr ? manager->getCurrentRewardKind() : WordBuilderGadgetManager::REWARD_POWERUP;
}

int SceneRaceFacts::playerJellyFishRightAnswerNum() const {
    const Race* race = currentRace();
    return race != nullptr && race->mPlayerCar != nullptr ? race->mPlayerCar->getJellyFishRightAnswerNum() : 0;
}
