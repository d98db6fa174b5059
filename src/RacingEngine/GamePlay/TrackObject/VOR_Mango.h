// VOR_Mango: the mango (class 17) floating over the road: a spinning
// background sprite with the fruit before it, bobbing up and down. A kart
// driving through it bursts it: a growing burst sprite for a while, then
// the mango is off until all objects are reset. The kart is not affected.
// The instance count (mangoes alive) is what the race hands to the race
// settings once the track objects are made.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/MangoResources.h"
#include "RacingEngine/Track/TrackObject.h"

class Car;

class VOR_Mango : public TrackObject {
public:
    enum State : int32_t { Whole = 0, Burst = 1 };

    explicit VOR_Mango(MangoResources& resource) : mResource(resource) { ++smInstanceNum; }
    // A mango made without a texture manager has no resource of its kind:
    // it uses an empty one (no size, no sprites, no motion).
    explicit VOR_Mango(MangoResources* resource) : VOR_Mango(resource != nullptr ? *resource : emptyResource()) {}
    ~VOR_Mango() override { --smInstanceNum; }

    ECollideObjectType getClass() const override { return ECO_Mango; }
    // The road point of its section lifted by "height" and half the
    // background size, then reset(); False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space, whole, at its base, rising, enabled
    // (off when the race's second mode byte is 2).
    void reset() override;
    // Spin and bobbing while whole; the burst's growth and time, then off.
    void update(fx32 dt) override;
    // While visible: background and fruit in a billboard batch when whole,
    // the growing burst sprite when burst.
    void render() override;
    // A kart of the mango's section whose motion of this frame passes
    // within the radii of its base point, while whole.
    CollideResult collide(CollideObject* other) override;
    // Bursts a whole mango.
    void onCollide(CollideInfo& info) override;
    // Bursts the mango (the burst time is not cleared).
    void onMessageMangoBroken(Car*) { mState = Burst; }

    // The background's turn as the billboard renderer's 16-bit angle index.
    int32_t backgroundAngleIndex() const;

    MangoResources& mResource;
    fx32 mAngle = 0;
    fx32 mBias = 0;
    Boolean mRising = False;
    fx32 mGrowth = 0;
    fx32 mEffectTime = 0;
    Vector3Fx mBasePosition;
    int32_t mState = Whole;

    static int32_t smInstanceNum;

private:
    static MangoResources& emptyResource();
    void bob(fx32 dt);
};
