// VOR_SlidingCrate: the sliding crate (class 31), a path follower, and
// its kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_AIPathTrackObject.h"

class SlidingCrateResources : public TOCommonRes {};

class VOR_SlidingCrate : public VOR_AIPathTrackObject {
public:
    explicit VOR_SlidingCrate(SlidingCrateResources* resource) : mRes(resource) {}
    ECollideObjectType getClass() const override { return ECO_SlidingCrate; }

    SlidingCrateResources* mRes;  // null when made without a texture manager
};
