// RaceSettings: the set-up of the race about to be run (track, the player's
// driver, direction, CPU karts, laps and the mode bytes), filled from the
// menu choice, and the table of tournament cups.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

struct MenuInfo;

class RaceSettings {
public:
    static constexpr int kCpuCarSlots = 5;

    // Fills the settings for a race from the menu choice.
    void init(const MenuInfo& info);
    // Track 0, driver 5, not reversed.
    void defaultSet();
    void reset();

    ECarID getPlayerCarId() const;
    ECarID getCpuCarId(int index) const;
    int getCpuCarLevel(int index) const;

    static int getCupNum() { return 5; }
    static int getCupTrackNum() { return 3; }
    static int getTournamentTrackID(int cup, int race);
    static const int32_t TournamentTrackIDS[15];

    uint8_t mRaceMode = 255;
    uint8_t mRuleMode = 255;
    int32_t mUnused3 = -1;
    int32_t mUnused4 = -1;
    int32_t mTrackId = 0;
    int32_t mMangoNum = 0;
    int32_t mCpuCarPart = 0;
    CarDriverInfo::DriverType mPlayerDriver = CarDriverInfo::DriverType(0);
    int32_t mUnused9 = -1;
    int32_t mUnused10 = 0;
    ECarID mCpuCarIds[kCpuCarSlots] = {ECarID(5), ECarID(5), ECarID(5), ECarID(5), ECarID(5)};
    int32_t mCpuCarLevels[kCpuCarSlots] = {};
    uint8_t mEngineClass = 255;
    uint8_t mReverse = 0;
    uint8_t mCpuCarNum = 0;
    uint8_t mLapNum = 255;
};
