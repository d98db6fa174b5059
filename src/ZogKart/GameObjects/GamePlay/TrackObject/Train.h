// Train: the path-following train (class 44) and its type's shared
// resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_AIPathTrackObject.h"

class TrainResource : public TOCommonRes {};

class Train : public VOR_AIPathTrackObject {
public:
    explicit Train(TrainResource* resource) : VOR_AIPathTrackObject(1), mRes(resource) {}
    ECollideObjectType getClass() const override { return ECO_Train; }

    TrainResource* mRes;  // null when made without a texture manager
};
