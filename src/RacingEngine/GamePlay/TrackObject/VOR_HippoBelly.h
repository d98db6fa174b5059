// VOR_HippoBelly: the hippo belly (class 15), an area along a chain of
// hop points, and its kind's shared resource.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_StaticAreaTrackObject.h"

class HippoBellyResources : public TOCommonRes {};

class VOR_HippoBelly : public VOR_StaticAreaTrackObject {
public:
    explicit VOR_HippoBelly(HippoBellyResources* resource) : mRes(resource) {}
    // Its own hits are not built yet: it reports none.
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_HippoBelly; }
    // A chain of at least two hop points along the track.
    Boolean init(const SResource* entry, TextureManager*) override {
        return TrackPlacement::checkPointChain(entry, 2, INT32_MAX);
    }

    HippoBellyResources* mRes;  // null when made without a texture manager
};
