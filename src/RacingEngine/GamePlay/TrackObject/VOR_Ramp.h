// VOR_Ramp: the ramp (class 12); it shares no resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_Ramp : public PlacedTrackObject<ECO_Ramp> {
public:
};
