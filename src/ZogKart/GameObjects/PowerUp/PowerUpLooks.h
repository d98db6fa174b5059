// PowerUpLooks: the looks the power-ups put on a kart, made for the kart
// renderer: the bubble around a shielded kart and the lightning on a struck
// one. The anchor model comes from the anchor drag; until it provides one,
// none is made.
#pragma once
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"

class PowerUpLooks : public CarPowerUpLooks {
public:
    CarEffectLook* createBubbleShield(Car* car, TextureManager* textures) override;
    CarEffectLook* createLightningHit(Car* car, TextureManager* textures) override;
    CarAnchorLook* createAnchorResource() override { return nullptr; }
};
