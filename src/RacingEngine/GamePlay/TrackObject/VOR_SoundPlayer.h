// VOR_SoundPlayer: the object that plays a sound near karts (class 35);
// it shares no resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_SoundPlayer : public PlacedTrackObject<ECO_SoundPlayer> {
public:
};
