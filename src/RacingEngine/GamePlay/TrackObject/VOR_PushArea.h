// VOR_PushArea: the push area (class 13); it shares no resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/VOR_StaticAreaTrackObject.h"

class VOR_PushArea : public VOR_StaticAreaTrackObject {
public:
    ECollideObjectType getClass() const override { return ECO_PushArea; }
};
