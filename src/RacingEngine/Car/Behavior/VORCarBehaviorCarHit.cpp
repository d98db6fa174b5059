// VORCarBehavior: the response to a kart-to-kart hit of the previous frame:
// the kart that drives into another one pushes both sideways across the
// track, away from each other, and the player kart's body wobbles; without
// a hit the last push fades.
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {

constexpr fx32 kOwnPushShare = 2457;  // 0.6 of the hitter's ground speed
constexpr fx32 kWobbleVelocity = 300 * 4096;

// The engine's strength in whole units of the base strength, times the mass.
fx32 strengthFactor(const VORCarBehavior& b) {
    const fx32 base = gFloatToFx32(VORCarBehavior::sConfig.mEngineStrengthBase);
    const fx32 q = base != 0 ? b.mEngineStrength / base : 0;
    return gMulFx32(b.mMass, q);
}

// Speed over ground, and its direction (the body direction when standing).
Vector3Fx groundVelocity(const VORCarBehavior& b) { return b.mVelocityDir * b.mSpeed + b.mSlideDir * b.mSlideSpeed; }

}  // namespace

void VORCarBehavior::updateCollisionWithCar(fx32 dt) {
    Car* other = mCar.mCarCollision.mCollidedCar;
    if (other == nullptr) {
        if (mCollisionPushSpeed == 0) return;
        mCollisionPushSpeed = fxa::sub32(mCollisionPushSpeed, gMulFx32(dt, sCommonParam.mDecelerationAfterCollision));
        if (mCollisionPushSpeed < 0) mCollisionPushSpeed = 0;
        return;
    }
    QZK_ASSERT_MSG(mCar.mTrackPosition != nullptr && other->mTrackPosition != nullptr, "mCar != 0");
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    Vector3Fx r = other->mTrackPosition->mLane.mGroundPosition - lane.mGroundPosition;
    if (r.dotProduct(r) == 0) return;
    r.normalize();
    VORCarBehavior& b = other->mBehavior;
    Vector3Fx m = b.mCarDir;
    if (b.mSlideSpeed != 0 || b.mSpeed != 0) {
        m = groundVelocity(b);
        m.normalize();
    }
    if (m.dotProduct(r) > 0) {
        const Vector3Fx& sectionDir = lane.mSection->mDirection;
        const Vector3Fx side = lane.mGroundNormal.crossProduct(sectionDir);
        const fx32 s = groundVelocity(*this).getNorm();
        b.mCollisionPushSpeed = gDivFx32(gMulFx32(strengthFactor(*this), s), strengthFactor(b));
        mCollisionPushSpeed = gMulFx32(kOwnPushShare, s);
        const fx32 t = fxa::sub32(gMulFx32(r.z, sectionDir.x), gMulFx32(r.x, sectionDir.z));
        const bool otherOnPlusSide = t < 0;
        mCollisionPushDir = otherOnPlusSide ? -side : side;
        b.mCollisionPushDir = otherOnPlusSide ? side : -side;
        const fx32 wobble = otherOnPlusSide ? fxa::neg32(kWobbleVelocity) : kWobbleVelocity;
        if (isPlayerKart() && mWobbleSpring != nullptr &&
            (mWobbleSpring->getRemaining() == 0 || !mWobbleSpring->isRunning())) {
            mWobbleSpring->reset(wobble);
            mWobbleSpring->startSimulate();
        }
    }
    // A kart hit frees a kart resting against the wall.
    mBorderHitCount = 0;
    mResting = False;
}
