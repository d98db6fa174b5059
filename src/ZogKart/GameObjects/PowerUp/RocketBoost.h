// RocketBoost: the rocket-boost power-up (type 0) and its type's
// shared resource.
#pragma once
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class RocketBoostResource : public WeaponCommonRes {
public:
    // Reads the boost duration.
    void init(TextureManager* textureManager) override;

    fx32 mDuration = 16384;  // 4.0 s
};

class RocketBoost : public Weapon {
public:
    RocketBoost(int id, Car* owner, RocketBoostResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_ROCKET_BOOST;
    }

    RocketBoostResource& mRes;
};
