// LifeRingResource: what every life ring of a race shares: flight time
// 10.0 s, hit radius 2.0, speed 50.0 a second, model height 1.0, the spin
// a hit kart gets (duration and turns from "PowerupSettings.LifeRing") and
// the ring model of "weapons" > "lifering".
#pragma once
#include "ZogKart/GameObjects/PowerUp/ProjectileResource.h"

class LifeRingResource : public ProjectileResource {
public:
    LifeRingResource() : ProjectileResource(40960, 8192, 204800, 4096) {}

    void init(TextureManager* textures) override;
    void release() override { mModel.release(); }

    fx32 mSpinDuration = 8192;
    int mSpinCount = 8;
    ProjectileModel mModel;
};
