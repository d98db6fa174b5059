// The kart looks of the bubble shield and the lightning strike.
#include "ZogKart/GameObjects/PowerUp/PowerUpLooks.h"

#include "ZogKart/GameObjects/PowerUp/BubbleShieldRenderer.h"
#include "ZogKart/GameObjects/PowerUp/LightningHit.h"

CarEffectLook* PowerUpLooks::createBubbleShield(Car* car, TextureManager* textures) {
    return new BubbleShieldRenderer(car, textures);
}

CarEffectLook* PowerUpLooks::createLightningHit(Car* car, TextureManager* textures) {
    return new LightningHit(car, textures);
}
