// The badges that firing a power-up earns the local player.
#pragma once
#include "ZogKart/GameObjects/Badges/BadgeID.h"

class Car;

namespace PowerUpBadges {

// Issues badge when user is the local player's kart and the profile has
// not issued it yet; nothing without a profile's badge record.
void issueForPlayer(const Car* user, BadgeID badge);

}  // namespace PowerUpBadges
