// VOR_SlidingCrate: a crate (class 31) that slides along the road through
// its own track position toward the points of its obstacle path, at a
// fixed height above them, changing collision sub-space as it goes. Its
// footprint follows it with the frame of its placement. It is not drawn.
// A kart that runs onto the footprint is knocked over and pushed back out.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Path/SlidingCrateResources.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"

class VOR_SlidingCrate : public VOR_AIPathTrackObject {
public:
    // A crate made without its kind's resource (no texture manager) uses an
    // empty one: no footprint.
    explicit VOR_SlidingCrate(SlidingCrateResources* resource);

    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    // Steers, turns its heading toward the target relative to the road and
    // moves its track position by the frame's step.
    void updatePosition(fx32 dt) override;
    ECollideObjectType getClass() const override { return ECO_SlidingCrate; }
    void update(fx32) override { updateVisibility(); }
    void render() override {}
    // The placement, "speed", the travel height ("height" plus the kind's
    // offset), "boxtype" and the frame of its placement; then reset().
    Boolean init(const SResource* entry, TextureManager* textures) override;
    void release() override {}
    // On the road at its placement, a fresh cursor, the first point as
    // target and the footprint.
    void reset() override;
    void tuneLaneByPathPoint(fx32 dt) override;

    void findNextPathPoint();
    void processCollisionPositon(CollideInfo& info);

    SlidingCrateResources& mRes;
    Vector3Fx mDirection;
    Vector3Fx mTargetPosition;
    fx32 mSpeed = 0;
    fx32 mTravelHeight = 0;
    int32_t mBoxType = 0;
    Matrix33Fx mOrientation{MtxFx33{}};
    VORTriangle3D mTriangleA;
    VORTriangle3D mTriangleB;

private:
    static SlidingCrateResources& emptyResource();
    // The footprint at the position; with withNormals through the
    // triangles' own set.
    void placeFootprint(bool withNormals);
};
