// VOR_Shark: the shark (class 28), which waits at its start point,
// surfaces, swims its obstacle path from point to point, turns about at
// points marked with a half turn, dives at a point marked with a full turn
// and starts over at its start point facing the other way. Any kart that
// touches it is flipped over, whatever its state. Its track position and
// collision sub-space stay those of its start point. It plays its actions
// (3 waiting, 2 surfacing and diving, 1 swimming) without drawing them.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/Path/SharkResources.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"

class VOR_Shark : public VOR_AIPathTrackObject {
public:
    enum State : int32_t { Idle = 0, Turning = 1, Swimming = 2, Surfacing = 3, Diving = 4 };

    // A shark made without a texture manager has no resource of its kind:
    // it uses an empty one (no wait, no speed, no radius).
    explicit VOR_Shark(SharkResources* resource);

    ECollideObjectType getClass() const override { return ECO_Shark; }
    // The placement, "size", the figure "sharkani", then reset; False when
    // the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Waiting on its start point, heading along the road's side direction.
    void reset() override;
    // Steers by its state, then glides while swimming, surfacing or diving.
    void updatePosition(fx32 dt) override;
    void tuneLaneByPathPoint(fx32 dt) override;
    // Counts the wait and surfaces when it is over; plays the action.
    void update(fx32 dt) override;
    void render() override {}
    void release() override {}
    // A kart whose capsule meets the circle, in any state and at any height.
    CollideResult collide(CollideObject* other) override;
    // Throws the kart.
    void onCollide(CollideInfo& info) override;

    // The next path point as the target.
    void findNextPathPoint();

    SharkResources& mRes;
    Animation mAnimation;
    int32_t mState = Idle;
    fx32 mIdleTimer = 0;
    Vector3Fx mHeading;
    fx32 mTurnedAngle = 0;
    Vector3Fx mTargetPosition;
    fx32 mSize = 0;

private:
    static SharkResources& emptyResource();
    // The unit cross product of the road's forward direction and normal at
    // the start point.
    Vector3Fx sideHeading() const;
    void swim();
    void turnAbout(fx32 dt);
};
