// TrackObject: a collide object placed on the track and driven by the
// track-object manager: its section, world position and enabled flag, and
// the per-frame and per-race operations (which do nothing in the base).
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Track/CollideObject.h"

class SResource;
class TextureManager;

class TrackObject : public CollideObject {
public:
    TrackObject() : TrackObject(False, 0) {}
    TrackObject(Boolean hasTrackPosition, char kind) : CollideObject(hasTrackPosition, kind) {}

    // Placed objects stay in their sub-space; movers call the base themselves.
    void updatePosition(fx32) override {}
    int getTrackSectionIndex() const override { return mTrackSectionIndex; }
    // Visible while the current race camera sees a sphere of radius 5.0
    // around the position (medium far plane); not visible without a camera.
    void updateVisibility() override;

    virtual void update(fx32) {}
    virtual void render() {}
    // Reads the object's placement from its entry; False when the entry's
    // data is refused (the factory then deletes the object).
    virtual Boolean init(const SResource*, TextureManager*) { return True; }
    virtual void release() {}
    virtual void reset() {}
    virtual void resetLapFinished(unsigned) {}

    int32_t mTrackSectionIndex = -1;
    Vector3Fx mPosition;
    Boolean mEnabled = True;
    int32_t mObjectId = -1;
};
