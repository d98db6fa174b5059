// VOR_FallingObject: one object dropped by a falling-object area (class
// 36), with a track position of its own; the area's emitter makes it.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_FallingObject : public PlacedTrackObject<ECO_FallingObject> {
public:
    VOR_FallingObject() : PlacedTrackObject(True, 3) {}
};
