// JellyFish: the jellyfish of the jellyfish race (class 37), with a
// track position of its own, and its type's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class JellyFishResources : public TOCommonRes {};

class JellyFish : public PlacedTrackObject<ECO_JellyFish> {
public:
    explicit JellyFish(JellyFishResources* resource) : PlacedTrackObject<ECO_JellyFish>(True, 1), mRes(resource) {}

    JellyFishResources* mRes;  // null when made without a texture manager
};
