// VOR_AIPathCrocodiles: the crocodiles (class 29), a path follower, and
// their kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_AIPathTrackObject.h"

class AIPathCrocodilesResources : public TOCommonRes {};

class VOR_AIPathCrocodiles : public VOR_AIPathTrackObject {
public:
    explicit VOR_AIPathCrocodiles(AIPathCrocodilesResources* resource) : VOR_AIPathTrackObject(3), mRes(resource) {}
    ECollideObjectType getClass() const override { return ECO_AIPathCrocodiles; }

    AIPathCrocodilesResources* mRes;  // null when made without a texture manager
};
