// ExtraCoin: a coin (class 21) hidden until the coin box of its group
// opens (or the player finishes a lap); once collected it hides again. It
// joins the group of its entry's "groupid" when placed.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/Coin.h"

class ExtraCoin : public Coin {
public:
    ExtraCoin(Scene* scene, CoinResource* resource) : Coin(scene, resource) {}
    ExtraCoin(Scene* scene, CoinResource& resource) : Coin(scene, resource) {}
    // Leaves its group.
    ~ExtraCoin() override;
    ECollideObjectType getClass() const override { return ECO_ExtraCoin; }
    // The coin's placement, then its group.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // The coin's reset, then hidden.
    void reset() override;
    // Ready to be collected.
    void show() { mState = Ready; }

    int32_t mGroupId = 0;

protected:
    int32_t stateAfterCollect() const override { return Hidden; }
};
