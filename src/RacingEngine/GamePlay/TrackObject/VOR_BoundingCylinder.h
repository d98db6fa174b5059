// VOR_BoundingCylinder: the post karts slide around (class 25); it shares
// no resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_BoundingCylinder : public PlacedTrackObject<ECO_BoundingCylinder> {
public:
};
