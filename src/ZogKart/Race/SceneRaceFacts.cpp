// The race facts read from the current race scene and the race settings.
#include "ZogKart/Race/SceneRaceFacts.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace {

Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

const RaceSettings* settings() {
    return GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
}

}  // namespace

bool SceneRaceFacts::hasRace() const { return currentRace() != nullptr; }

bool SceneRaceFacts::isRaceOver() const {
    const Race* race = currentRace();
    return race != nullptr && race->isRaceOver() != False;
}

int SceneRaceFacts::trackId() const { return settings() != nullptr ? settings()->mTrackId : 0; }

int SceneRaceFacts::playerDriverType() const { return settings() != nullptr ? int(settings()->mPlayerDriver) : 0; }

bool SceneRaceFacts::playerHoldsPowerUp() const {
    const Race* race = currentRace();
    return race != nullptr && race->mPlayerCar != nullptr && race->mPlayerCar->mHasWeapon != False;
}
