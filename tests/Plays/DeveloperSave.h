// What the developer's cheats and curriculum override leave in a save file,
// read back through the player profile's own parser: every kart's and
// track's unlock state and each activity's level record.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"

struct DeveloperSave {
    bool read = false;
    std::string error;
    std::vector<int> kartStates;     // lock bits by driver type
    std::vector<int> trackStates;    // lock bits by track
    std::vector<CAInfoData> levels;  // by activity, gadget 1 first
    // The five cup states as the file holds them, before the parser
    // relocks the cup of an absent expansion pack; empty when the unlock
    // record was not found.
    std::vector<int> cupWords;
};

// The profile is built over the sample title's settings archive, without
// music packs.
DeveloperSave readDeveloperSave(const std::string& path);
