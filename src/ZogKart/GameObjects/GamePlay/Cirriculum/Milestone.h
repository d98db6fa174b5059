// A curriculum milestone: a level position whose passing the device records
// by name, and a curriculum's copy of it with its achieved flag.
#pragma once
#include <string>

struct Milestone {
    int id;
    int level;
    int subLevel;
    const char* name;
};

struct MilestoneEntry {
    int id = 0;
    int level = 0;
    int subLevel = 0;
    std::string name;
    bool achieved = false;
};
