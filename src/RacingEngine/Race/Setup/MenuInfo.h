// MenuInfo: the record in which the game's menus leave the player's choice for the
// next race. This holds what the race set-up reads: track, driver and the
// reverse flag.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"

struct MenuInfo {
    int32_t mTrackId = 0;
    int32_t mDriverType = 0;
    Boolean mReverse = False;
};
