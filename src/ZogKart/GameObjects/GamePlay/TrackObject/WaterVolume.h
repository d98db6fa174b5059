// WaterVolume: the region that marks karts inside it as in water
// (class 50), an outline of the bounding volume's kind.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"

class WaterVolume : public VOR_BoundingVolume {
public:
    ECollideObjectType getClass() const override { return ECO_WaterVolume; }
};
