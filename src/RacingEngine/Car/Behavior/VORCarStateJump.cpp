// VORCarStateJump: take-off, steering in the air and the landing that may
// start a drift.
#include "RacingEngine/Car/Behavior/VORCarStateJump.h"

#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/StateChecks.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

using V = VORCarBehavior;

// 2.0 and 0.3 (0.2998) in the 4096 scale.
constexpr fx32 kTwo = 2 * 4096;
constexpr fx32 kPointThree = 1228;

}  // namespace

void VORCarStateJump::init(const SResource* carRes) {
    CarStatusState::init(carRes);
    mAirFriction = V::sCommonParam.mAirFriction;
    mAirFrictionX200 = V::sCommonParam.mAirFrictionX200;
    mHandling = mBehavior->mHandling;
    mMass = mBehavior->mMass;
}

void VORCarStateJump::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    V& b = *mBehavior;
    // Only a kart with slide speed left leaves along the drift direction at the parked speed.
    // Clearing the slide speed keeps it from being given back twice.
    if (b.mSlideSpeed > 0) {
        b.mVelocityDir = b.mSlideDir;
        b.mVelocityDir.normalize();
        b.mSpeed = b.mSlideSpeed;
        b.mSlideSpeed = 0;
    }
    if (b.getCar().getLastCollidedRamp() != nullptr) b.getCar().mRampJump = True;
}

void VORCarStateJump::updateRotation(fx32 dt) {
    V& b = *mBehavior;
    mRotation = 0;
    const int32_t w = b.mCurrentAction.mSteering;
    // Without steering, or away from the ground, the rotation is still reset to 0 and applied, so
    // getRotation reads 0.
    if (w != 0 && gIsCloseToGround(b)) {
        const fx32 r = gMulFx32(gMulFx32(mHandling, kTwo), dt);
        // Steering 1 turns positive going forward and negative reversing, steering 2 the other way
        // round; any other non-zero value turns negative.
        const bool positive = (w == 1 && b.mSpeed >= 0) || (w == 2 && b.mSpeed < 0);
        mRotation = positive ? r : -r;
    }
    b.addRotation(mRotation);
}

bool VORCarStateJump::startsDrift() const {
    const V& b = *mBehavior;
    const V::CommonParam& c = V::sCommonParam;
    // Each test returns false on its own. The kart must be faster than the common minimum drift
    // speed, hold the drift input, carry no boost or drift-holding bit, and steer to the matching
    // side.
    if (b.mSpeed <= c.mMinimumDriftSpeed) return false;
    const fx32 limit = gMulFx32(gCosIdx(Angle(gMulFx32(kPointThree, c.mDriftAngle)).getIndex()), kTwo);
    // The dot of heading and movement direction is compared with twice the cosine of 0.3 of the
    // drift angle.
    if (b.mCarDir.dotProduct(b.mVelocityDir) >= limit) return false;
    if ((b.mCurrentAction.mAction & VORCarAction::ACCELERATE_HOLD) == 0) return false;
    if ((b.mStatus & (V::CBS_BOOST | kStatusHoldsDrift)) != 0) return false;
    const fx32 p = gMulFx32(b.mCarDir.z, b.mVelocityDir.x);
    const fx32 q = gMulFx32(b.mCarDir.x, b.mVelocityDir.z);
    const int32_t w = b.mCurrentAction.mSteering;
    // p minus q is the height component of the heading crossed with the movement direction.
    // Steering 1 needs it negative; steering 2 only needs it non-zero.
    return (fxa::sub32(p, q) < 0 && w == 1) || (p != q && w == 2);
}

void VORCarStateJump::update(fx32 dt) {
    // Steering in the air runs every frame; the landing logic below runs only on frames when the
    // kart is on the ground.
    updateRotation(dt);
    V& b = *mBehavior;
    if (!b.mOnGround) return;
    if (startsDrift()) {
        b.mStatus = (b.mStatus & ~uint32_t(V::CBS_JUMP)) | V::CBS_DRIFT;
        // The drift direction starts along the movement direction at the moment of landing.
        b.mSlideDir = b.mVelocityDir;
        b.mSlideDir.normalize();
    } else {
        b.mStatus = (b.mStatus & ~uint32_t(V::CBS_JUMP)) | V::CBS_LANDED;
    }
    // Only player karts that have a jump spring start its simulation on landing.
    if (b.getCar().mType == Car::TYPE_PLAYER && b.mJumpSpring != nullptr) b.mJumpSpring->startSimulate();
}

void VORCarStateJump::end() {
    CarStatusState::end();
    // Clears the car's ramp and in-air flags whichever way the jump ended.
    mBehavior->getCar().mRampJump = False;
    mBehavior->getCar().mInAir = False;
}
