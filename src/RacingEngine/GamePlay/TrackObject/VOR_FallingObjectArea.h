// VOR_FallingObjectArea: the area that drops falling objects (class 10);
// it shares no resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/VOR_StaticAreaTrackObject.h"

class VOR_FallingObjectArea : public VOR_StaticAreaTrackObject {
public:
    // Its own hits are not built yet: it reports none.
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_FallingObjectArea; }
};
