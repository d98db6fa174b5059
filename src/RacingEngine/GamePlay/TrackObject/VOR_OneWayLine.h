// VOR_OneWayLine: the line karts may cross one way only (class 16), a
// chain of at least two points.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TrackPlacement.h"

class VOR_OneWayLine : public PlacedTrackObject<ECO_OneWayLine> {
public:
    // A chain of at least two points along the track.
    Boolean init(const SResource* entry, TextureManager*) override {
        return TrackPlacement::checkPointChain(entry, 2, INT32_MAX);
    }
};
