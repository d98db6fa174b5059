// The power-up badges of the profile's badge record.
#include "ZogKart/GameObjects/PowerUp/PowerUpBadges.h"

#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace PowerUpBadges {

void issueForPlayer(const Car* user, BadgeID badge) {
    // Karts that are not player type earn no badge.
    if (user == nullptr || user->mType != Car::TYPE_PLAYER) return;
    BadgeRecord* badges = getRecord<BadgeRecord>();
    // The check against the badge record means a badge is issued only once; nothing happens
    // without a badge record.
    if (badges != nullptr && !badges->isBadgeIssued(badge)) badges->issueBadge(badge);
}

}  // namespace PowerUpBadges
