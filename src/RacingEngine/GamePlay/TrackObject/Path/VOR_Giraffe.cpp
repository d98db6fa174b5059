// VOR_Giraffe: the cycle, the hit test against a kart's capsule and the throw.
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Giraffe.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

constexpr fx32 kThrowSpeed = 40960;  // 10.0
constexpr int32_t kRollDirection = 5;

// The hit block: the correction (x, z), the kart's speed at the test and
// the turn-over flag.
struct ThrowBlock {
    // Each field holds an fx32 value; the block travels from collide to onCollide through mData.
    int32_t dx, dz, speed, turnOver;
};

}  // namespace

// A single static empty resource is shared by every giraffe built without one.
GiraffeResources& VOR_Giraffe::emptyResource() {
    static GiraffeResources empty;
    return empty;
}

Boolean VOR_Giraffe::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    // The road point is kept so that each reset restores it.
    mGroundPosition = mPosition;
    mInterval = srFx32(entry, "interval");
    return True;
}

void VOR_Giraffe::startWait() {
    // For example, interval 1.0 gives 1.0 + r, a value in [3.0, 5.0), which is then scaled by the
    // multiplier.
    const fx32 r = Random::sGetFx32(8192, 16384);
    mIdleTimer = SweptHit::mulSaturated(fxa::add32(mInterval, r), mResource.mIntervalMultiplier);
}

void VOR_Giraffe::reset() {
    // The position is restored before filing, so the giraffe is filed by its road point and not by
    // its last height.
    mPosition = mGroundPosition;
    TrackPlacement::fileInSection(*this);
    startWait();
    mTopTimer = 0;
    // The giraffe starts half a texture height below the road point; rising then travels a full
    // height and ends half a height above it.
    mPosition.y = fxa::sub32(mGroundPosition.y, mResource.mTextureHeight / 2);
    mState = Down;
    mTravel = 0;
}

// Steps add up in mTravel. For example, height 4.0, rise speed 2.0 and dt 0.5 give steps of 1.0,
// and the fourth step ends the travel. The snap removes any overshoot. With height 0 (the empty
// resource), the first call already returns True.
Boolean VOR_Giraffe::travel(fx32 dt, int direction) {
    const fx32 step = SweptHit::mulSaturated(dt, mResource.mRiseSpeed);
    mPosition.y = direction > 0 ? fxa::add32(mPosition.y, step) : fxa::sub32(mPosition.y, step);
    mTravel = fxa::add32(mTravel, step);
    if (mTravel < mResource.mTextureHeight) return False;
    mTravel = 0;
    const fx32 half = mResource.mTextureHeight / 2;
    mPosition.y = direction > 0 ? fxa::add32(mGroundPosition.y, half) : fxa::sub32(mGroundPosition.y, half);
    return True;
}

void VOR_Giraffe::update(fx32 dt) {
    // In Down and Up, the state changes on the update after the timer has reached zero or below,
    // not on the one that takes it there.
    switch (mState) {
        case Down:
            if (mIdleTimer > 0) mIdleTimer = fxa::sub32(mIdleTimer, dt);
            else mState = Rising;
            break;
        case Rising:
            if (travel(dt, 1)) {
                mState = Up;
                mTopTimer = mResource.mIdleTime;
            }
            break;
        case Up:
            if (mTopTimer > 0) mTopTimer = fxa::sub32(mTopTimer, dt);
            else mState = Lowering;
            break;
        case Lowering:
            if (travel(dt, -1)) {
                mState = Down;
                startWait();
            }
            break;
        default: break;
    }
    updateVisibility();
}

void VOR_Giraffe::render() {
    if (!mIsVisible) return;
    BillboardRenderer::mAlpha = 31;
    // The billboard call reads these statics, so they are set just before it.
    BillboardRenderer::mTexture = mResource.mTexture;
    BillboardRenderer::render2(mResource.mTextureWidth, mResource.mTextureHeight,
                               VecFx32{mPosition.x, mPosition.y, mPosition.z}, False);
}

CollideResult VOR_Giraffe::collide(CollideObject* other) {
    CollideResult r;
    if (other == nullptr || other->getClass() != ECO_Car) return r;
    const Car* kart = static_cast<const Car*>(other);
    const CarOnTrack* track = kart->getTrackPosition();
    // A kart already noted as thrown by this giraffe is passed over until passesThrownBack clears
    // it.
    if (track == nullptr || track->mLane.mSection == nullptr || kart->passesThrownBack(this)) return r;
    const Vector2Fx centre(mPosition.x, mPosition.z);
    const Circle circle(centre, mResource.mCircleRadius);
    if (!track->mCapsule.capsuleCircleCollision(circle, track->mLane.mSection) || mState == Down) return r;
    Vector2Fx lane;
    track->mLane.compute2dPosition(lane);
    Vector3Fx ground;
    track->mLane.mSection->computeGroundPosition(lane.x, lane.y, ground);
    const Vector2Fx cur(ground.x, ground.z);
    const Vector3Fx& previous = kart->mBehavior.getPrevPosition();
    const Vector2Fx prev(previous.x, previous.z);
    // n points from the centre towards the kart's previous point, so the facing point is the spot
    // on the circle on the kart's side.
    Vector2Fx n = prev - centre;
    n.normalize();
    const Vector2Fx facing = centre + n * mResource.mCircleRadius;
    const Vector2Fx q = Line2D(facing, Vector2Fx(fxa::neg32(n.y), n.x)).getClosestPoint(cur);
    auto* block = static_cast<ThrowBlock*>(_gMemAlloc(sizeof(ThrowBlock)));
    if (block == nullptr) return r;
    // For example, centre (0, 0), radius 2, previous point (4, 0) and current point (1, 1) give n
    // = (1, 0), facing point (2, 0), q = (2, 1) and move = (0, 1) + (3, -1) = (3, 0): a throw
    // straight back away from the giraffe.
    const Vector2Fx move = (q - facing) + (prev - cur);
    *block = ThrowBlock{move.x, move.y, kart->mBehavior.mSpeed, 1};
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    r.mData = block;
    // The block is allocated here and freed by onCollide on every path.
    r.mDataSize = static_cast<int>(sizeof(ThrowBlock));
    return r;
}

void VOR_Giraffe::onCollide(CollideInfo& info) {
    auto* block = static_cast<ThrowBlock*>(info.mData);
    CollideObject* other = info.mCollideObject;
    // An unusable hit frees the block and does nothing else.
    if (block == nullptr || other == nullptr || other->getClass() != ECO_Car) {
        gMemFree(block);
        return;
    }
    Car* kart = static_cast<Car*>(other);
    Weapon* crate = nullptr;
    // Unless the second race rule is mode two, a kart carrying a crate only loses the crate's
    // effect and is not thrown.
    if (!RaceRuleBytes::secondModeIsTwo() && WeaponManager::ms_Singleton != nullptr &&
        WeaponManager::ms_Singleton->isCarHasCrate(kart, crate)) {
        if (crate != nullptr) crate->discardEffect(*kart, nullptr);
        gMemFree(block);
        return;
    }
    VORCarBehavior& behavior = kart->mBehavior;
    if (block->turnOver == 0) {
        behavior.updateOnTrack(Vector2Fx(block->dx, block->dz));
        gMemFree(block);
        return;
    }
    behavior.beginTurnOver();
    // The throw is noted so that collide passes this kart over afterwards.
    kart->noteThrownBack(this);
    behavior.setRollInAirDir(ECarRollDirection(kRollDirection));
    Vector3Fx direction(block->dx, 0, block->dz);
    direction.normalize();
    // The direction comes from the block's correction; the speed is fixed at 10.0.
    behavior.mVelocityDir = direction;
    behavior.mSpeed = kThrowSpeed;
    // The flag is ORed in, so other pending actions are kept.
    behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
    gMemFree(block);
}
