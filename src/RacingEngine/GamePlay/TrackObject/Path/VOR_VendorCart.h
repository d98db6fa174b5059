// VOR_VendorCart: a cart (class 32) that glides in a straight line from
// point to point of its obstacle path at a fixed height, keeping the
// facing it was given at reset; its footprint slides with it. A kart that
// runs onto the footprint while on the ground (or jumping) is knocked over
// and pushed back out.
#pragma once
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VendorCartResource.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"

class VOR_VendorCart : public VOR_AIPathTrackObject {
public:
    // A cart made without its kind's resource (no texture manager) uses an
    // empty one: no model and no footprint.
    explicit VOR_VendorCart(VendorCartResource* resource);

    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    // Steers, then slides position and footprint by the frame's step; it
    // stays in the sub-space of its start section.
    void updatePosition(fx32 dt) override;
    ECollideObjectType getClass() const override { return ECO_VendorCart; }
    void update(fx32) override { updateVisibility(); }
    // While visible: each model list, moved to the position and turned by
    // the reset's frame through GL's fixed-point matrix calls.
    void render() override;
    // The placement, then "speed"; then reset(). False when the placement
    // is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    void release() override {}
    // On the road at its placement, a fresh cursor, the first point as
    // target, the frame of the path's first section and the footprint.
    void reset() override;
    void tuneLaneByPathPoint(fx32 dt) override;

    void findNextPathPoint();
    void processCollisionPositon(CollideInfo& info);
    // The column-major GL matrix of the frame: columns (D, 0), (N, 0),
    // (S, 0), (0, 0, 0, 1.0), each in 16.16.
    void modelMatrix(int32_t (&out)[16]) const;
    // Multiplies the current GL matrix by the translation to the position
    // (in 16.16), then by the model matrix.
    void applyModelTransform() const;

    VendorCartResource& mRes;
    Vector3Fx mDirection;
    Vector3Fx mTargetPosition;
    fx32 mSpeed = 0;
    fx32 mTravelHeight = 0;
    Matrix33Fx mOrientation{MtxFx33{}};
    VORTriangle3D mTriangleA;
    VORTriangle3D mTriangleB;

private:
    static VendorCartResource& emptyResource();
};
