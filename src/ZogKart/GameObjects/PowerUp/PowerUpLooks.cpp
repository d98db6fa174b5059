// The kart looks of the bubble shield, the lightning strike and the anchor.
#include "ZogKart/GameObjects/PowerUp/PowerUpLooks.h"

#include "ZogKart/GameObjects/PowerUp/AnchorDragResource.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShieldRenderer.h"
#include "ZogKart/GameObjects/PowerUp/LightningHit.h"

CarEffectLook* PowerUpLooks::createBubbleShield(Car* car, TextureManager* textures) {
    return new BubbleShieldRenderer(car, textures);
}

CarEffectLook* PowerUpLooks::createLightningHit(Car* car, TextureManager* textures) {
    return new LightningHit(car, textures);
}

CarAnchorLook* PowerUpLooks::createAnchorResource() { return new AnchorDragResource(); }
