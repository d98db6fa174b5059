// What the race driver sees of the track's coins and of the shielded karts:
// how many of the race's coins and extra coins are gone (taken and not back,
// or not shown), and how high a bubble shield holds each kart over the point
// it rides on (the kart's position is lifted, its sphere keeps the point).
#pragma once
#include <vector>

class Race;

namespace racedrive {

// The race's coins and extra coins, and those of them neither ready nor
// being taken.
struct CoinCount {
    int all = 0;
    int gone = 0;
};
CoinCount countCoins(const Race& race);

// The lift of each kart with a bubble shield that is not turning round, in
// units: from its sphere's centre to its position; a shield raised after
// the kart's step in the last frame is left out.
std::vector<double> shieldLifts(const Race& race);

}  // namespace racedrive
