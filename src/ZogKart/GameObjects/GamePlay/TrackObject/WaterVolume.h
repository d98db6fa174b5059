// WaterVolume: the region that marks karts inside it as in water
// (class 50), an outline read as the bounding volume reads its own. It
// replaces the bounding volume's hit test and reaction: karts are never
// held back by it (the water test itself is not built yet, so it reports
// no hit).
#pragma once
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"

class WaterVolume : public VOR_BoundingVolume {
public:
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_WaterVolume; }
};
