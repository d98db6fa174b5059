// ExtraCoin: the coin (class 21) that shows when its group's box opens;
// it joins the group of its entry's "groupid" when placed.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/Coin.h"

class ExtraCoin : public Coin {
public:
    ExtraCoin(Scene* scene, CoinResource* resource) : Coin(scene, resource) {}
    ECollideObjectType getClass() const override { return ECO_ExtraCoin; }
    // The coin's placement, then its group.
    Boolean init(const SResource* entry, TextureManager* textures) override;

    int32_t mGroupId = 0;
};
