// VOR_Shark: the shark (class 28), a path follower, and its kind's
// shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_AIPathTrackObject.h"

class SharkResources : public TOCommonRes {};

class VOR_Shark : public VOR_AIPathTrackObject {
public:
    explicit VOR_Shark(SharkResources* resource) : mRes(resource) {}
    ECollideObjectType getClass() const override { return ECO_Shark; }

    SharkResources* mRes;  // null when made without a texture manager
};
