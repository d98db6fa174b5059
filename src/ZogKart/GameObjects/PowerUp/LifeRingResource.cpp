// LifeRingResource: the settings and the ring model.
#include "ZogKart/GameObjects/PowerUp/LifeRingResource.h"

#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"

void LifeRingResource::init(TextureManager* textures) {
    WeaponCommonRes::init(textures);
    // The settings override the defaults: flight time, spin duration (2.0 s unless set) and spin
    // turns (8 unless set) all come from one read.
    const PowerUpSettings::LifeRingSettings settings = PowerUpSettings::readLifeRing();
    mFlightTime = settings.flyTime;
    mSpinDuration = settings.duration;
    mSpinCount = settings.spinCount;
    LoadModel(record("lifering"), "model", "Life ring", textures, mModel);
}
