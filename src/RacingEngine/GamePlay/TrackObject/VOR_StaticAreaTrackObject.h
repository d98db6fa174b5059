// VOR_StaticAreaTrackObject: the base of the areas that stand on the
// track (class 9): placed on a section, without a track position of its own.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_StaticAreaTrackObject : public PlacedTrackObject<ECO_StaticAreaTrackObject> {
public:
    VOR_StaticAreaTrackObject() : PlacedTrackObject(False, 2) {}
};
