// A save file of the two-runs play read back through the player profile's
// own loader, with the sample title's first music pack on the device: what
// the first run leaves for the second (volumes, play time, the most raced
// track, coins, the karts' and the packs' states, the badges in order).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TwoRunsSave {
    bool read = false;
    std::string error;
    int32_t musicLevel = -1;  // 0 to 10
    int32_t effectsLevel = -1;
    int32_t playTime = -1;  // fx32 seconds
    int32_t mostRacedTrack = -1;
    int32_t track0Races = -1;
    int32_t coins = -1;
    int32_t coinsGained = -1;                              // every coin ever banked
    int32_t kartStates[7] = {-1, -1, -1, -1, -1, -1, -1};  // by driver type; 0 open
    int32_t musicStates[3] = {-1, -1, -1};                 // 0 absent, 1 off, 2 on
    std::vector<int> badgesByOrder;                        // the issued badges, first issued first
};

TwoRunsSave readTwoRunsSave(const std::string& path);
