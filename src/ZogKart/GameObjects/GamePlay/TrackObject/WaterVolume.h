// WaterVolume: a region of the track (class 50), an outline read as the
// bounding volume reads its own, inside which a kart drives through water:
// each frame in which a kart's capsule touches the outline or its centre
// stands inside, the kart's water volume is this one; in the first frame in
// which it does neither, it is cleared. Karts are never held back by it. It
// is tested against every kart in every frame (a big object of the
// collision processor), not through a sub-space.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"

class WaterVolume : public VOR_BoundingVolume {
public:
    WaterVolume() = default;
    // Leaves the collision processor and the karts that are in it.
    ~WaterVolume() override;

    // The outline, then the position: the mean of its points. False when
    // the outline is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Registered with the collision processor as a big object.
    void reset() override;
    void update(fx32) override { mIsVisible = True; }
    void render() override {}
    // A kart touching or inside is a hit; one that is neither and was in
    // this volume leaves it.
    CollideResult collide(CollideObject* other) override;
    // The kart is in this volume.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_WaterVolume; }

    // The mean of the polygon's points by the reciprocal of their count;
    // False (traced, position kept) for a polygon without points.
    Boolean placeAtCentre();
};
