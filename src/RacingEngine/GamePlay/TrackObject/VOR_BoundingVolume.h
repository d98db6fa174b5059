// VOR_BoundingVolume: the closed outline karts cannot drive through
// (class 24), a chain of up to 100 points.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TrackPlacement.h"

class VOR_BoundingVolume : public PlacedTrackObject<ECO_BoundingVolume> {
public:
    VOR_BoundingVolume() : PlacedTrackObject(False, 2) {}
    // A closed outline of 3 to kMaxPoints points along the track.
    Boolean init(const SResource* entry, TextureManager*) override {
        return TrackPlacement::checkPointChain(entry, 3, kMaxPoints);
    }
    static constexpr int kMaxPoints = 100;
};
