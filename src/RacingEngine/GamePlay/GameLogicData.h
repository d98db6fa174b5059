// GameLogicData: the game's logic data shared by the race subsystems. This
// holds the race settings of the race about to be run; the instance lives
// from sCreateInstance to sDestroyInstance.
#pragma once
#include "RacingEngine/Race/RaceSettings.h"

class GameLogicData {
public:
    static void sCreateInstance();
    static void sDestroyInstance();

    RaceSettings& getRaceSettings() { return mRaceSettings; }
    const RaceSettings& getRaceSettings() const { return mRaceSettings; }

    static GameLogicData* sm_instance;

private:
    RaceSettings mRaceSettings;
};
