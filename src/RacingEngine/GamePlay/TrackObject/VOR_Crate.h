// VOR_Crate: the crate (class 18) and the resource that crates and
// static obstacles share by kind.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class CrateResources : public TOCommonRes {};

class VOR_Crate : public PlacedTrackObject<ECO_Crate> {
public:
    explicit VOR_Crate(CrateResources* resource) : mRes(resource) {}

    CrateResources* mRes;  // null when made without a texture manager
};
