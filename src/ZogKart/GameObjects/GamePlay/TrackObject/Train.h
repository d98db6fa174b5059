// Train: the moving obstacle (class 44) and its type's shared resource. It
// drives along an obstacle path of the track, steering its lane heading
// from point to point and turning its body towards the target. It meets
// the karts through the scene's collision world (its box an entity of the
// sweep and prune): the first kart touching it in a frame that is not
// invincible turns over, is flung away at 15.0, becomes invincible for
// 2.0 s and the turn-over cue plays.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathTrackObject.h"

class Car;
class CollisionManager;

class TrainResource : public TOCommonRes {
public:
    TrainResource() = default;
    ~TrainResource() override { release(); }
    TrainResource(const TrainResource&) = delete;
    TrainResource& operator=(const TrainResource&) = delete;

    // "tracks" / "trackobjectconfig" / "train": "speed", "turnspeed",
    // "frontlength", "backlength", "radius" and the "model" with its
    // "textures"; an unreadable model is traced and left undrawn.
    void init(TextureManager* textures) override;
    // Releases the model and frees its image.
    void release() override;

    static constexpr fx32 kHitTime = 8192;  // 2.0 s of invincibility
    static constexpr fx32 kHalfX = 8192;    // box half extents 2.0, 1.1, 2.0
    static constexpr fx32 kHalfY = 4506;
    static constexpr fx32 kHalfZ = 8192;
    static constexpr fx32 kBoxHeight = 4506;  // box centre 1.1 above the train

    fx32 mSpeed = 0;      // units a second
    fx32 mTurnSpeed = 0;  // degrees a second
    fx32 mFrontLength = 0;
    fx32 mBackLength = 0;
    fx32 mRadius = 0;
    std::vector<uint8_t> mModelImage;
    ModelData mModel;
};

class Train : public VOR_AIPathTrackObject, public OPC::CollisionMeta {
public:
    // A train made without its kind's resource (no texture manager) uses an
    // empty one: no model, standing still.
    explicit Train(TrainResource* resource);
    // Leaves the collision world.
    ~Train() override;
    Train(const Train&) = delete;
    Train& operator=(const Train&) = delete;

    // Karts meet the train through the collision world only: never a hit.
    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    // Steers, drives its step along the lane heading, changes sub-space and
    // turns the body.
    void updatePosition(fx32 dt) override;
    ECollideObjectType getClass() const override { return ECO_Train; }
    // Position from the track position, visibility, box and contact.
    void update(fx32 dt) override;
    // While visible: the model at the position under the body frame.
    void render() override;
    // The placement, then registration with the scene's collision world and
    // reset(). False when the section is outside the track or there is no
    // world to join.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    void release() override {}
    // On its start point facing along the lane, its path rebuilt.
    void reset() override;
    // The lane heading towards the path's target point and the body's turn.
    void tuneLaneByPathPoint(fx32 dt) override;

    // Rows side, ground normal, body direction; the direction turned by
    // this frame's body turn about the normal.
    void rotateCarBody();
    // The box around the body, moved in the collision world; the first kart
    // touching it that is not invincible, nor a computer kart this train
    // threw back and that has not yet driven clear of it, is hit.
    void updateCollision();
    // The kart turns over and is flung: sideways to the train's move when
    // standing, back against its own move otherwise (noted on the kart:
    // Car::noteThrownBack).
    void onCollideWithCar(Car* kart);

    TrainResource& mRes;
    Vector3Fx mBodyDirection;
    Matrix33Fx mBodyFrame;
    fx32 mBodyTurn = 0;  // degrees
    Vector3Fx mPrevPosition;
    OPC::OBB mCollisionBox{};
    Angle mLaneHeading;
    CollisionManager* mCollisionWorld = nullptr;

private:
    static TrainResource& emptyResource();
};
