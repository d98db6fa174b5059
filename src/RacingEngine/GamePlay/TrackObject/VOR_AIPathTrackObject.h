// VOR_AIPathTrackObject: the base of the objects that follow an obstacle
// path (class 26), each with a track position of its own.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_AIPathTrackObject : public PlacedTrackObject<ECO_AIPathTrackObject> {
public:
    explicit VOR_AIPathTrackObject(char kind = 0) : PlacedTrackObject(True, kind) {}
};
