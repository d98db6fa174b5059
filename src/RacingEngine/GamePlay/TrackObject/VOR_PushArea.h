// VOR_PushArea: an invisible patch of road that pushes every kart inside it,
// each frame, along or across the road, scaled for the race's engine class.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_StaticAreaTrackObject.h"

class VOR_PushArea : public VOR_StaticAreaTrackObject {
public:
    // "direction" of the entry: 1 and 2 along the road, both ways (D x N and
    // its negation), 3 along the lateral direction D, any other against it.
    enum { PUSH_FORWARD = 1, PUSH_BACKWARD = 2, PUSH_LATERAL = 3 };

    // A kart inside, on the ground or not.
    CollideResult collide(CollideObject* other) override;
    // Adds the push to the kart's push velocity.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_PushArea; }
    // The placement, then the push of "direction" and "speed" times the
    // configured "speedscale" of the engine class; False, traced, when the
    // placement or the scale is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;

    Vector3Fx mPushVector;
    fx32 mSpeedScale = 4096;

private:
    // "speedscale" of "tracks" > "trackobjectconfig" > "pusharea" for the
    // race's engine class (a scalar serves every class; none configured is
    // 1.0, traced); False when the class lies outside the array.
    static Boolean readSpeedScale(fx32& out);
};
