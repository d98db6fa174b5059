// VOR_AIPathCrocodiles: the crocodile (class 29), which walks its obstacle
// path from point to point, turns about on the spot at points marked with
// a half turn, and flips over any kart that touches it, snapping at it.
// Its track position and collision sub-space stay those of its start
// point. It plays its actions (2 walking, 1 snapping) without drawing them.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/Path/AIPathCrocodilesResources.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"

class VOR_AIPathCrocodiles : public VOR_AIPathTrackObject {
public:
    // A crocodile made without a texture manager has no resource of its
    // kind: it uses an empty one (standing still, no radius).
    explicit VOR_AIPathCrocodiles(AIPathCrocodilesResources* resource);

    ECollideObjectType getClass() const override { return ECO_AIPathCrocodiles; }
    // The placement, "size", the figure "aipathcrocodilesani", then reset;
    // False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // On its start point, walking towards the path's second point.
    void reset() override;
    // Steers, then walks while walking.
    void updatePosition(fx32 dt) override;
    // Walking towards the target, or turning on the spot at a half-turn point.
    void tuneLaneByPathPoint(fx32 dt) override;
    // Plays the action; after the snap the walk again.
    void update(fx32 dt) override;
    void render() override {}
    void release() override {}
    // A kart at a height within the radius whose capsule meets the circle.
    CollideResult collide(CollideObject* other) override;
    // Throws the kart and snaps.
    void onCollide(CollideInfo& info) override;

    // The next path point as the target.
    void findNextPathPoint();

    AIPathCrocodilesResources& mRes;
    Animation mAnimation;
    Vector3Fx mHeading;
    int32_t mWalking = 0;
    fx32 mTurnedAngle = 0;
    Boolean mSnapping = False;
    Vector3Fx mTargetPosition;
    fx32 mSize = 0;

private:
    static AIPathCrocodilesResources& emptyResource();
};
