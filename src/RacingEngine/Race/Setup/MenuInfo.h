// MenuInfo: the record in which the game's menus leave the player's choice for the
// next race: track, driver, cup and the reverse flag, which the race set-up
// reads, and the play mode with the tournament standings, from which the race
// puts the karts of a continued tournament on the grid.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

// One kart's standing in the running tournament: the game's state owns six
// (zero at creation but the move kind, 1) and the standings page fills
// them; the race seats the same drivers in the same slots from them.
struct TournamentStanding {
    CarDriverInfo::DriverType mDriverType = CarDriverInfo::DriverType(0);
    int32_t mKartSlot = 0;     // the kart's index in the race, 0 the player
    int32_t mPoints = 0;       // the cup total after the count
    int32_t mShownPoints = 0;  // what the standings row shows; counts up to the total
    int32_t mPointsToAdd = 0;  // still to be counted on the standings page
    int32_t mRacePlace = 0;    // 1 .. 6 in the race just finished
    int32_t mStanding = 0;     // 1 .. 6 in the cup; every entry a different one
    int32_t mMoveKind = 1;     // 0 the row moves up, 1 it stays, 2 it moves down
    int32_t mSlideStep = 0;    // -1, 0 or +1 pixels per update of the row's slide
    int32_t mSlideTarget = 0;  // the row's target y in pixels
};

struct MenuInfo {
    static constexpr int32_t kPlayModeTournament = 1;
    static constexpr int kStandingCount = 6;

    int32_t mTrackId = 0;
    int32_t mDriverType = 0;
    int32_t mCup = 0;  // the chosen tournament cup, 0 .. 4
    Boolean mReverse = False;
    int32_t mPlayMode = 0;
    int32_t mRacePoints[kStandingCount] = {};  // one per kart slot; nothing reads them
    // The tournament's standings, owned by whoever made the record (null:
    // none; the race skips a missing one).
    TournamentStanding* mStandings[kStandingCount] = {};
};
