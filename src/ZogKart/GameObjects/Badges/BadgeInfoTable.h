// What the badges page shows of each badge: its title and the condition
// that earns it. A backslash in a condition is part of the text.
#pragma once
#include <string>

#include "ZogKart/GameObjects/Badges/BadgeID.h"

struct BadgeInfo {
    std::string title;
    std::string condition;
};

// The row of badge id (0 to 36).
const BadgeInfo& badgeInfoRow(BadgeID id);
