// Carrousel: the rotating obstacle (class 43) and its type's shared
// resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"

class CarrouselResource : public TOCommonRes {};

class Carrousel : public PlacedTrackObject<ECO_Carrousel> {
public:
    explicit Carrousel(CarrouselResource* resource) : PlacedTrackObject<ECO_Carrousel>(False, 2), mRes(resource) {}

    CarrouselResource* mRes;  // null when made without a texture manager
};
