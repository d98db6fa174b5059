// VOR_BoundingCylinder: the invisible post karts slide around (class 25).
// A kart running into it is sent back to where it was plus the slide along
// the post's tangent; the local player's kart counts each post it hits once
// per reset (the driving-school tutorial reads the count).
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_BoundingCylinder : public PlacedTrackObject<ECO_BoundingCylinder> {
public:
    // The hit data: the x, z correction and the kart's speed at the hit.
    struct HitData {
        fx32 x;
        fx32 z;
        fx32 speed;
    };

    // The post at "sidedistance", "fowarddistance" of section
    // "tracksectionindex" (refused, traced, outside the track) with
    // "radius"; then filed in its section.
    Boolean init(const SResource* entry, TextureManager*) override;
    // Filed again in its section; the player's kart may count it again.
    void reset() override;

    // Karts only, and only while moving towards the post: the step from the
    // previous position to the track position passes within the post's
    // radius plus the kart's.
    CollideResult collide(CollideObject* other) override;
    // An obstacle hit, the kart moved by the correction, the player's count;
    // frees the data.
    void onCollide(CollideInfo& info) override;

    fx32 mRadius = 0;
    fx32 mCollideRadius = 0;
    Vector3Fx mCenter;
    uint8_t mCounted = 0;
};
