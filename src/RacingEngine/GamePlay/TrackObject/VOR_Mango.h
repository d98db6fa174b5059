// VOR_Mango: the mango track object (class 17) and its kind's shared
// resource. The instance count (mangoes alive) is what the race hands to
// the race settings once the track objects are made.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class MangoResources : public TOCommonRes {};

class VOR_Mango : public PlacedTrackObject<ECO_Mango> {
public:
    explicit VOR_Mango(MangoResources* resource) : mRes(resource) { ++smInstanceNum; }
    ~VOR_Mango() override { --smInstanceNum; }

    MangoResources* mRes;  // null when made without a texture manager
    static int32_t smInstanceNum;
};
