// VOR_BoostArea: the boost area (class 11) and its kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_StaticAreaTrackObject.h"

class BoostAreaResources : public TOCommonRes {};

class VOR_BoostArea : public VOR_StaticAreaTrackObject {
public:
    explicit VOR_BoostArea(BoostAreaResources* resource) : mRes(resource) {}
    ECollideObjectType getClass() const override { return ECO_BoostArea; }

    BoostAreaResources* mRes;  // null when made without a texture manager
};
