// VOR_Transport: an area that carries a kart driving into it to its
// partner, the transport of the same index that the track-object manager
// pairs it with (class 14); no factory type makes one.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_StaticAreaTrackObject.h"

class VOR_Transport : public VOR_StaticAreaTrackObject {
public:
    // A kart within the area's radius (plus its own) whose position lies in
    // either ground triangle, a point on an edge or vertex counting as inside.
    CollideResult collide(CollideObject* other) override;
    // Sends the kart to the partner's placement; nothing without a partner.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_Transport; }
    // The area's placement, then "transportIndex".
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // It is never filed in a sub-space.
    void reset() override {}

    // Puts the kart's track position on this transport's placement.
    void receive(Car* kart) const;

    int32_t mTransportIndex = 0;
    VOR_Transport* mPartner = nullptr;
};
