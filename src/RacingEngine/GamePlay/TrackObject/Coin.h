// Coin: the coin (class 20) and the resource coins and extra coins
// share by kind.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class Scene;

class CoinResource : public TOCommonRes {};

class Coin : public PlacedTrackObject<ECO_Coin> {
public:
    Coin(Scene* scene, CoinResource* resource) : mScene(scene), mRes(resource) {}

    Scene* mScene;
    CoinResource* mRes;  // null when made without a texture manager
};
