// JellyFishTrigger: the trigger that sets a jellyfish going (class 42).
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class JellyFishTrigger : public PlacedTrackObject<ECO_JellyFishTrigger> {
public:
    // Its own members are read with its behaviour; there is no placement.
    Boolean init(const SResource*, TextureManager*) override { return True; }
};
