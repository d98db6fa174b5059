// The settings the rocket boost and bubble shield resources read when a
// race loads.
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"

void RocketBoostResource::init(TextureManager* textureManager) {
    WeaponCommonRes::init(textureManager);
    mDuration = PowerUpSettings::readRocketBoost();
}

void BubbleShieldResource::init(TextureManager* textureManager) {
    WeaponCommonRes::init(textureManager);
    PowerUpSettings::readBubbleShield();
}
