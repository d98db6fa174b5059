// PowerUpLooks: the looks the power-ups put on a kart, made for the kart
// renderer: the bubble around a shielded kart, the lightning on a struck
// one and the anchor models (an anchor drag resource of the kart's own)
// that hang from a dragged kart.
#pragma once
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"

class PowerUpLooks : public CarPowerUpLooks {
public:
    CarEffectLook* createBubbleShield(Car* car, TextureManager* textures) override;
    CarEffectLook* createLightningHit(Car* car, TextureManager* textures) override;
    CarAnchorLook* createAnchorResource() override;
};
