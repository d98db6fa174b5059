// VOR_PicnicTable: the picnic table (class 18, as the crate's) and its
// kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class PicnicTableResources : public TOCommonRes {};

class VOR_PicnicTable : public PlacedTrackObject<ECO_Crate> {
public:
    explicit VOR_PicnicTable(PicnicTableResources* resource) : mRes(resource) {}

    PicnicTableResources* mRes;  // null when made without a texture manager
};
