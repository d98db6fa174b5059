// PlacedTrackObject: a track object standing where its entry places it
// (section, side and forward distance, checked against the track) with its
// class id, filed at each reset in the collision sub-space of its section;
// it reports no hit and reacts to none. The kinds whose own
// behaviour is not built yet are this and their name and shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TrackPlacement.h"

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
