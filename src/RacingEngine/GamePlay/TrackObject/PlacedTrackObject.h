// PlacedTrackObject: the base of the track objects that stand where their
// entry places them (section, side and forward distance, checked against the
// track), with their class id, filed at each reset in the collision
// sub-space of their section. By itself it reports no hit and reacts to
// none; each kind overrides what it does differently.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Track/TrackObject.h"

template <ECollideObjectType Id>
class PlacedTrackObject : public TrackObject {
public:
    PlacedTrackObject() = default;
    PlacedTrackObject(Boolean hasTrackPosition, char kind) : TrackObject(hasTrackPosition, kind) {}

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return Id; }
    Boolean init(const SResource* entry, TextureManager*) override {
        return TrackPlacement::placeOnSection(*this, entry);
    }
    void reset() override { TrackPlacement::fileInSection(*this); }
};
