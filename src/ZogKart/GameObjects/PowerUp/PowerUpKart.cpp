// PowerUpKart: the kart and profile questions of the power-ups.
#include "ZogKart/GameObjects/PowerUp/PowerUpKart.h"

#include <cstdint>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace PowerUpKart {

bool isLocalPlayer(const Car* kart) { return kart != nullptr && kart->mType == Car::TYPE_PLAYER; }

void askDriver(Car* kart, DriverRequest state) {
    if (kart != nullptr && kart->mDriver != nullptr) kart->mDriver->changeState(CarDriver::DriverState(state));
}

void issueBadgeOnce(int badge) {
    BadgeRecord* badges = getRecord<BadgeRecord>();
    if (badges != nullptr && !badges->isBadgeIssued(BadgeID(badge))) badges->issueBadge(BadgeID(badge));
}

fx32 toFx32(float v) {
    const double scaled = static_cast<double>(v) * 4096.0;
    const double rounded = scaled >= 0 ? scaled + 0.5 : scaled - 0.5;
    if (rounded >= 2147483647.0) return INT32_MAX;
    if (rounded <= -2147483648.0) return INT32_MIN;
    return static_cast<fx32>(rounded);
}

}  // namespace PowerUpKart
