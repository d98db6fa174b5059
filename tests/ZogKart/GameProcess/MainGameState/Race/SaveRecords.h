// Reads a save file written by the game back through the player profile's
// own parser and picks out what a race leaves in it: a track's record and
// the races finished with each driver, the record flags the result pages clear
// as they celebrate, the coin bank and the tutorials played.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MicroMod;
class PlayerProfile;

struct SaveRecords {
    bool read = false;
    std::string error;
    int32_t neverRaced = 1;
    int32_t bestRace = 0;  // fx32 seconds
    int32_t bestLap = 0;
    int32_t raceDriver = -1;
    int32_t lapDriver = -1;
    int32_t races = 0;
    int32_t driverRaces[7] = {};  // by driver type
    int32_t newBestRace = -1;
    int32_t newBestLap = -1;
    int32_t coins = -1;  // the bank, without a running race's coins
    // A cup's records: each cup's state (the unlock record's), the badges
    // issued, cup 0's best time (fx32 seconds) and standing, the last cup's
    // summed time.
    int32_t cupStates[5] = {-1, -1, -1, -1, -1};
    int32_t badgesIssued = 0;
    bool badge0 = false;
    int32_t cup0BestTime = -1;
    int32_t cup0BestRank = -1;
    int32_t tournamentTime = -1;
    std::vector<int> badges;  // the ids of the badges issued
    int32_t trackStates[17] = {};  // each track's unlock flags (0: open)
    // The in-race tutorials' played flags by id (0 the power-up, 1 and 2 the
    // jellyfish's right and wrong answer, 3 the word builder).
    bool tutorialsPlayed[4] = {};
    // The play time (fx32 seconds), the favourite driver and the most raced
    // track.
    int32_t playTime = -1;
    int32_t favouriteDriver = -1;
    int32_t mostRacedTrack = -1;
};

// Loads the save file through PlayerProfile::parse, the profile built over
// the sample title's settings archive with the given content packs, and
// hands the profile to read; the error, empty when the file was read whole.
std::string loadSaveFile(const std::string& path, MicroMod& packs, const std::function<void(PlayerProfile&)>& read);

// The profile is built over the sample title's settings archive; the
// track's record is read.
SaveRecords readSaveRecords(const std::string& path, int track = 0);
