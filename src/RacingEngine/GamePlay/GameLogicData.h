// GameLogicData: the game-wide data of the racing engine: the resources of
// the 17 tracks and the 7 player cars, the race settings of the race about
// to be run, the two mango score limits and the engine-sound table. It lives
// from sCreate (after the resource tree is loaded) to sDestroy. The same unit
// holds the track display names.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Race/Setup/RaceSettings.h"

class SResource;

enum { TRACK_NUM = 17, CAR_NUM = 7 };

// Display names by track id: 0..7 forwards, 8..15 backwards, 16 the tutorial.
extern const char* const EachTrackNames[TRACK_NUM];

class GameLogicData {
public:
    GameLogicData();
    ~GameLogicData();
    GameLogicData(const GameLogicData&) = delete;
    GameLogicData& operator=(const GameLogicData&) = delete;

    // Creates the instance and binds the car and track tables.
    static void sCreate();
    static void sDestroy();
    // The instance without the tables (when none exists yet), for code that
    // needs only the race settings.
    static void sCreateInstance();
    static void sDestroyInstance();

    void init();
    // Binds the car and track tables when they are not bound yet (an
    // instance made by sCreateInstance); false when the resource tree has
    // no such tables.
    bool bindTables();

    RaceSettings& getRaceSettings() { return mRaceSettings; }
    const RaceSettings& getRaceSettings() const { return mRaceSettings; }
    const SResource* getTrackRes(int trackId) const;
    const SResource* getCarRes(int carId) const;
    int32_t getMaxCombatMangoNum() const { return mMaxCombatMangoNum; }
    int32_t getMaxStuntMangoNum() const { return mMaxStuntMangoNum; }

    // Engine sounds; the game never calls these.
    void loadEngineData(const SResource* res);
    void unloadEngineData();
    // The bank of the car's engine setting ("level1" of its "enginesounds"
    // entry), the player's or the others'; -1 (traced) when the tree has no
    // entry for the car or its setting is not among those loaded.
    int32_t getEngineBankId(int car, Boolean player);
    int32_t getEngineCurveId(int car, Boolean player);
    int32_t getUnlockRandomTrack();
    fx32 getMasterPercentVolume() const { return 4096; }
    fx32 getSFXPercentVolume() const { return 4096; }
    fx32 getMusicPercentVolume() const { return 4096; }
    void setSFXVolume(int) {}
    void setMusicVolume(int) {}
    int load() { return 0; }
    int save() { return 0; }
    int saveDefault() { return 0; }
    void resetDefault() {}
    void unlockAll() {}
    void unload();

    static GameLogicData* sm_instance;

    const SResource* mTrackRes[TRACK_NUM] = {};
    const SResource* mCarRes[CAR_NUM] = {};
    RaceSettings mRaceSettings;
    int32_t mUnused0 = 0;
    int32_t mEngineNum = 0;
    int32_t (*mEngineSettings)[4] = nullptr;
    int32_t mNumEngineBank = 0;
    int32_t* mEngineBankIds = nullptr;
    uint8_t mUseLevelOneEngine = 0;
    uint8_t mUnused1 = 0;
    uint8_t mUnused2 = 0;
    int32_t mMaxCombatMangoNum = 0;
    int32_t mMaxStuntMangoNum = 0;
};

// The race runs against the track direction (read at every use).
bool gIsRaceReversed();
