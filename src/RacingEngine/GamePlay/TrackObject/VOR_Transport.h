// VOR_Transport: an area that carries karts to its partner, the
// transport of the same index (class 14); no factory type makes one.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/VOR_StaticAreaTrackObject.h"

class VOR_Transport : public VOR_StaticAreaTrackObject {
public:
    // Its own hits are not built yet: it reports none.
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_Transport; }

    int32_t mTransportIndex = 0;
    VOR_Transport* mPartner = nullptr;
};
