// MenuInfo: the record in which the game's menus leave the player's choice for the
// next race: track, driver and the reverse flag, which the race set-up reads,
// and the play mode with the tournament standings, from which the race puts
// the karts of a continued tournament on the grid.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

// One kart's standing in the running tournament.
struct TournamentStanding {
    CarDriverInfo::DriverType mDriverType = CarDriverInfo::DriverType(0);
    int32_t mKartSlot = 0;  // the kart's index in the race, 0 the player
    int32_t mPoints = 0;
};

struct MenuInfo {
    static constexpr int32_t kPlayModeTournament = 1;
    static constexpr int kStandingCount = 6;

    int32_t mTrackId = 0;
    int32_t mDriverType = 0;
    int32_t mCup = 0;  // the chosen tournament cup, 0 .. 4
    Boolean mReverse = False;
    int32_t mPlayMode = 0;
    TournamentStanding mStandings[kStandingCount] = {};
};
