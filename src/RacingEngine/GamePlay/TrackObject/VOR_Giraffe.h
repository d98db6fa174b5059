// VOR_Giraffe: the giraffe (class 33) and its kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class GiraffeResources : public TOCommonRes {};

class VOR_Giraffe : public PlacedTrackObject<ECO_Giraffe> {
public:
    explicit VOR_Giraffe(GiraffeResources* resource) : mRes(resource) {}

    GiraffeResources* mRes;  // null when made without a texture manager
};
