// RocketBoost: the rocket-boost power-up (type 0) and its type's shared
// resource. It boosts its user for the configured duration; while it lives
// the user's kart names it as its current weapon, so no other power-up acts
// on that kart. A user under another power-up's effect is retried every
// update until it is free.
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
    // Acts on its user; the local player's first boost earns its badge.
    RocketBoost(int id, Car* owner, RocketBoostResource& resource);

    // The kart boosts for the duration (a kart already boosting keeps its
    // boost) with the "rocketboost" cue; the boost is running.
    void applyEffect(Car& kart, void*) override;
    void discardEffect(Car&, void*) override { killWeapon(); }
    // Waiting: binds to the user; boosting: ends once the timer exceeds the
    // duration; ended: dies.
    void update(fx32 dt, const WeaponUpdateData& data) override;
    void render() override {}

    fx32 mTimer = 0;
    RocketBoostResource& mRes;
};
