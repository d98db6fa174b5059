// Train: its shared settings and model, placement, steering along the
// obstacle path, the body frame, the box in the collision world and the
// kart's throw.
#include "ZogKart/GameObjects/GamePlay/TrackObject/Train.h"

#include <GLES/gl.h>

#include "General/Collision/CollisionManager.h"
#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// The speed given to a kart the train hits: 15.0, since FX32_ONE is 1.0 (4096).
constexpr fx32 kFlingSpeedInTrain = 15 * FX32_ONE;
constexpr int kRollDirectionInTrain = 7;
// Cosines beyond about 0.976 count as straight ahead (or behind).
constexpr fx32 kStraight = 3999;
// Half a turn in fx32 degrees; it mirrors the lane heading when the body faces against the lane.
constexpr fx32 kHalfTurnInTrain = 180 * FX32_ONE;

// Normalises a copy, so callers can pass lane fields and temporaries without changing them.
Vector3Fx unitInTrain(Vector3Fx v) {
    v.normalize();
    return v;
}

}  // namespace

void TrainResource::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // A missing resource tree passes a null root down the srChild chain, and only the final node
    // is checked.
    const SResource* node = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "train");
    if (node == nullptr) {
        TRACE("Train: no \"train\" configuration\n");
        // Every field keeps its default (speed 0, no model), so trains of this type stand still
        // and draw nothing.
        return;
    }
    mSpeed = srFx32(node, "speed");
    mTurnSpeed = srFx32(node, "turnspeed");
    mFrontLength = srFx32(node, "frontlength");
    mBackLength = srFx32(node, "backlength");
    mRadius = srFx32(node, "radius");
    // The five numbers are read before the model, so a model that fails to load still leaves the
    // sizes and speeds in place.
    if (!gLoadModelFile(node->getFileId(MemberName("model")), "Train", mModelImage, mModel)) return;
    const SResource* list = node->getResource(MemberName("textures"));
    // Every display list loads its textures from the same "textures" list; without a texture
    // manager none are loaded.
    for (int i = 0; i < mModel.getNumDisplayLists(); ++i) {
        DisplayList* d = mModel.getDisplayList(i);
        if (d != nullptr && textures != nullptr) d->loadAllTextures(list, textures, 0);
    }
}

void TrainResource::release() {
    mModel.release();
    // Putting a default ModelData back means the destructor's release() after an explicit one
    // finds an empty model.
    mModel = ModelData();
    mModelImage.clear();
    // clear() alone keeps the buffer's capacity; shrink_to_fit asks for the memory to be given
    // back.
    mModelImage.shrink_to_fit();
}

TrainResource& Train::emptyResource() {
    // A single function-local static is shared by every train built without a resource. Nothing
    // here reads it from resources, so all its values stay zero.
    static TrainResource empty;
    return empty;
}

Train::Train(TrainResource* resource)
    : VOR_AIPathTrackObject(True, 0), mRes(resource != nullptr ? *resource : emptyResource()) {}

Train::~Train() {
    // Unregisters only when the train joined a world and holds a non-negative index.
    if (mCollisionWorld != nullptr && mIndex >= 0) mCollisionWorld->UnRegisterCEntity(static_cast<uint32_t>(mIndex));
    mCollisionWorld = nullptr;
}

Boolean Train::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_AIPathTrackObject::init(entry, textures)) return False;
    CollisionManager* world = gScene != nullptr ? gScene->mCollideWorld : nullptr;
    if (world == nullptr) {
        TRACE("Train refused: no race scene or collision world to join\n");
        return False;
    }
    // Registration happens once: a second init keeps the existing slot instead of taking another.
    if (mCollisionWorld == nullptr) {
        // kNoSlot means the world took no more entities. mCollisionWorld then stays null, so the
        // destructor unregisters nothing.
        if (world->RegisterCEntity(this) == CollisionManager::kNoSlot) {
            TRACE("Train refused: the collision world took no more entities\n");
            return False;
        }
        mCollisionWorld = world;
    }
    // reset() puts the train on its start point before its first update.
    reset();
    return True;
}

void Train::reset() {
    const TrackSection* start = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(mTrackSectionIndex) : nullptr;
    CarOnTrack* track = getTrackPosition();
    // Without a start section or a track position nothing is moved, and the previous pose stays.
    if (start == nullptr || track == nullptr) return;
    track->setPosition(start, mStartForwardDistance, mStartSideDistance, True, False);
    // The capsule takes the resource's lengths and radius; the empty resource gives a capsule of
    // size zero.
    track->setCapsuleParameters(mRes.mFrontLength, mRes.mBackLength, mRes.mRadius, False);
    // Along the lane's own direction, reversed races too.
    mBodyDirection = track->mLane.mLaneDirection;
    // With no turn and a default heading, the first rotateCarBody only squares the direction to
    // the ground.
    mBodyTurn = 0;
    mLaneHeading = Angle();
    VOR_AIPathTrackObject::reset();
    rotateCarBody();
    // mPosition is set from the start section last, after the base reset and the body frame.
    start->computeGroundPosition(mStartSideDistance, mStartForwardDistance, mPosition);
}

void Train::rotateCarBody() {
    const CarOnTrack* track = getTrackPosition();
    if (track == nullptr) return;
    const Vector3Fx n = unitInTrain(track->mLane.mGroundNormal);
    Vector3Fx side = unitInTrain(n.crossProduct(mBodyDirection));
    // side = n × dir, then dir = side × n, removes the part of the direction along the ground
    // normal so the body lies flat on the ground.
    mBodyDirection = unitInTrain(side.crossProduct(n));
    Matrix33Fx turn;
    turn.defRotate(n, Angle(mBodyTurn));
    // The flattened direction is turned by this frame's mBodyTurn degrees about the normal;
    // tuneLaneByPathPoint sets that step.
    mBodyDirection = unitInTrain(mBodyDirection * turn);
    // The side is rebuilt after the turn so the three rows stay perpendicular.
    side = unitInTrain(n.crossProduct(mBodyDirection));
    for (int c = 0; c < 3; ++c) {
        mBodyFrame.m[0][c] = (&side.x)[c];
        mBodyFrame.m[1][c] = (&n.x)[c];
        mBodyFrame.m[2][c] = (&mBodyDirection.x)[c];
    }
}

void Train::tuneLaneByPathPoint(fx32 dt) {
    const CarOnTrack* track = getTrackPosition();
    const TrackSection* section = track != nullptr ? track->mLane.mSection : nullptr;
    if (section == nullptr || mPathInfo == nullptr) return;
    // The section on the main way: the first successor of the first
    // predecessor (the section itself when it has neither).
    const TrackSection* prev = section->mPrevLeft != nullptr ? section->mPrevLeft : section->mPrevRight;
    // A train on a branch therefore looks up path points under the main-way section's id.
    const TrackSection* main = prev != nullptr && prev->mNextLeft != nullptr ? prev->mNextLeft : section;
    const uint32_t sectionId = static_cast<uint32_t>(main->mId);
    Vector2Fx own;
    // own.x is the side distance and own.y the forward distance, as the subtractions below use
    // them.
    track->mLane.compute2dPosition(own);
    mPathInfo->locateNextTargetPointByDistance(sectionId, own);
    const ObstaclePathPoint* target = mPathInfo->getTargetPoint();
    // With no target, the heading and turn from the previous frame remain.
    if (target == nullptr) return;

    const Vector3Fx l = unitInTrain(track->mLane.mLaneDirection);
    // l is the lane's forward axis and s = l × normal its sideways axis, so desired = l·dF + s·dS
    // points from the train to the target in lane terms.
    const Vector3Fx s = l.crossProduct(track->mLane.mGroundNormal);
    const fx32 dF = fxa::sub32(target->mForwardDistance, own.y);
    const fx32 dS = fxa::sub32(target->mSideDistance, own.x);
    Vector3Fx desired = l * dF + s * dS;
    // Lane-local distances of another section do not compare with the train's, so the direction is
    // taken from world positions instead: the target's ground point minus the train's position.
    if (static_cast<uint32_t>(target->mSectionId) != sectionId) {
        const TrackSection* there = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(target->mSectionId) : nullptr;
        // An unknown section leaves the heading and turn as they were.
        if (there == nullptr) return;
        LaneOnTrack lane;
        lane.init(there, target->mForwardDistance, target->mSideDistance);
        desired = lane.mGroundPosition - mPosition;
    }
    desired.normalize();

    const auto acosDegrees = [](fx32 c) { return Angle::indexToDegrees(gAcosIdx(c)); };
    // Cosines close to ±1 give angle 0 instead of a table lookup.
    const auto straight = [](fx32 c) { return c < -kStraight || c > kStraight; };
    // When the body faces along the lane, the heading is the angle between lane and target,
    // negative for a target with dS < 0. Example: a target 30° off on the negative side gives
    // heading −30.
    if (mBodyDirection.dotProduct(l) > 0) {
        const fx32 c = l.dotProduct(desired);
        const fx32 a = straight(c) ? 0 : acosDegrees(c);
        mLaneHeading = Angle(dS < 0 ? fxa::neg32(a) : a);
    } else {
        const fx32 c = (-l).dotProduct(desired);
        const fx32 a = straight(c) ? 0 : acosDegrees(c);
        // When the body faces against the lane, the angle is measured from −l and mirrored about
        // 180. Example: a = 30 with dS ≥ 0 gives 150; with dS < 0 it gives 210.
        mLaneHeading = Angle(dS >= 0 ? fxa::sub32(kHalfTurnInTrain, a) : fxa::add32(kHalfTurnInTrain, a));
    }

    const fx32 c2 = desired.dotProduct(mBodyDirection);
    // The turn step is dt times turn speed. Example: dt 0.5 at 90 degrees a second gives 45
    // degrees.
    const fx32 step = SweptHit::mulSaturated(dt, mRes.mTurnSpeed);
    // A body already aligned with or opposite to the target (cosine ±1) gets no turn. Otherwise
    // the sign of the cross product's y picks the turn's direction.
    if (c2 <= -FX32_ONE || c2 >= FX32_ONE) mBodyTurn = 0;
    else mBodyTurn = desired.crossProduct(mBodyDirection).y > 0 ? fxa::neg32(step) : step;
}

void Train::updatePosition(fx32 dt) {
    CarOnTrack* track = getTrackPosition();
    if (track == nullptr || track->mLane.mSection == nullptr) return;
    // Steering comes first so updateCarOnTrack drives along this frame's heading.
    tuneLaneByPathPoint(dt);
    // The distance this frame is dt × speed. Example: dt 0.5 at speed 10 moves 5 units.
    track->updateCarOnTrack(SweptHit::mulSaturated(dt, mRes.mSpeed), mLaneHeading, True, True);
    VOR_AIPathTrackObject::updatePosition(dt);
    // The body is turned last, on the ground normal of the new lane position.
    rotateCarBody();
}

void Train::update(fx32) {
    // The old position is kept before the refresh, so onCollideWithCar can use this frame's move.
    mPrevPosition = mPosition;
    if (getTrackPosition() != nullptr && getTrackPosition()->mLane.mSection != nullptr)
        mPosition = getTrackPosition()->mLane.mGroundPosition;
    updateVisibility();
    // Collision runs after the position update, so the box stands where the train is drawn.
    updateCollision();
}

void Train::updateCollision() {
    // kBoxHeight equals kHalfY (4506), so the box's bottom face sits at the train's position.
    mCollisionBox.mCenter = OPC::Point(mPosition.x, fxa::add32(mPosition.y, TrainResource::kBoxHeight), mPosition.z);
    mCollisionBox.mExtents = OPC::Point(TrainResource::kHalfX, TrainResource::kHalfY, TrainResource::kHalfZ);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) mCollisionBox.mRot.m[r][c] = mBodyFrame.m[r][c];
    mBoundVolume.CreateFrom(mCollisionBox);
    if (mCollisionWorld == nullptr) return;
    // mTouched is read only after the world has seen this frame's box.
    mCollisionWorld->UpdateCollisionMeta(this);
    if (mTouched == nullptr) return;
    for (uint32_t i = 0; i < mTouched->GetNbEntries(); ++i) {
        OPC::CollisionMeta* meta = (*mTouched)[i];
        if (meta == nullptr || !meta->isKindOf(&Car::mTypeInfo)) continue;
        Car* kart = static_cast<Car*>(meta);
        // Invincible karts, including those hit in the last 2.0 s, are skipped, as are karts that
        // passesThrownBack still lets through.
        if (kart->mInvincibleTime > 0 || kart->passesThrownBack(this)) continue;
        onCollideWithCar(kart);
        // At most one kart is hit per frame; others touching in the same frame are tested again
        // next frame.
        return;
    }
}

void Train::onCollideWithCar(Car* kart) {
    if (kart == nullptr) return;
    VORCarBehavior& behavior = kart->mBehavior;
    behavior.beginTurnOver();
    // Any nonzero speed, forward or reverse, throws the kart back along the reverse of its
    // velocity direction. A standing kart is thrown sideways, across the train's move of this
    // frame.
    const bool back = behavior.mSpeed != 0;
    const Vector3Fx fling = back ? -behavior.mVelocityDir : (mPosition - mPrevPosition).crossProduct(behavior.mCarUp);
    // Only a thrown-back kart is noted, so passesThrownBack can let it pass later.
    if (back) kart->noteThrownBack(this);
    behavior.setRollInAirDir(ECarRollDirection(kRollDirectionInTrain));
    behavior.mVelocityDir = unitInTrain(fling);
    behavior.mSpeed = kFlingSpeedInTrain;
    behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
    // The invincibility gives updateCollision's invincibility check a reason to skip this kart in
    // the following frames.
    kart->setInvincibleInCollision(TrainResource::kHitTime);
    ObjectCue::playAt(gScene, "fs_turnover", kart->mPosition);
}

CollideResult Train::collide(CollideObject* other) {
    CollideResult r;
    r.mReceiver = this;
    r.mOther = other;
    // mHit keeps its default, so contact comes only through updateCollision.
    return r;
}

void Train::onCollide(CollideInfo& info) {
    // A car reaching onCollide some other way is still handled like a contact.
    if (info.mCollideObject != nullptr && sIsClass(info.mCollideObject, ECO_Car))
        onCollideWithCar(static_cast<Car*>(info.mCollideObject));
}

void Train::render() {
    if (!mIsVisible) return;
    GLfixed frame[16] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) frame[r * 4 + c] = toGLFixed(mBodyFrame.m[r][c]);
    // Setting w to 1.0 completes the affine matrix; the rest of the fourth row and column stay 0.
    frame[15] = toGLFixed(FX32_ONE);
    glPushMatrix();
    // The translation comes first, so the model turns about its own origin and then stands at the
    // position.
    glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
    glMultMatrixx(frame);
    for (int i = 0; i < mRes.mModel.getNumDisplayLists(); ++i) {
        DisplayList* list = mRes.mModel.getDisplayList(i);
        if (list != nullptr) list->execute();
    }
    glPopMatrix();
}
