// VORCarStateDrift: the slide's frame, its turning and its trailing drift
// direction.
#include "RacingEngine/Car/Behavior/VORCarStateDrift.h"

#include "RacingEngine/Car/Behavior/StateChecks.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

using V = VORCarBehavior;

// The height component of a x b: which side of b the direction a lies on.
fx32 side(const Vector3Fx& a, const Vector3Fx& b) { return a.crossProduct(b).y; }

}  // namespace

void VORCarStateDrift::init(const SResource* carRes) {
    CarStatusState::init(carRes);
    const V& b = *mBehavior;
    mAcceleration = b.mAcceleration;
    mReverseAccelLimit = b.mReverseAccelLimit;
    mMass = b.mMass;
    mStrength = b.mEngineStrength;
    mFriction = V::sCommonParam.mCarFriction;
    mAirFrictionX200 = V::sCommonParam.mAirFrictionX200;
    mSteerFactor = b.mSteerFactor;
    mHandling = b.mHandling;
    mMaxSpeed = b.mMaxSpeed;
    // About 0.6 of the top speed (2457 over 4096), so a top speed of 10.0 (40960) gives about 6.0
    // (24570).
    mReducedMaxSpeed = gMulFx32(b.mMaxSpeed, 2457);
}

void VORCarStateDrift::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    // The forward speed is parked in the slide speed and zeroed, so the kart's own speed is 0
    // while drifting. It comes back through updateSpeed on take-off, through the jump's begin, or
    // through the normal drive's slide folding.
    mBehavior->mSlideSpeed = mBehavior->mSpeed;
    mBehavior->mSpeed = 0;
    mUnread = -1;
}

bool VORCarStateDrift::interrupted() const {
    return gIsRaceOver() || bool(mBehavior->mBorderHit) || mBehavior->getCar().mCarCollision.mCollidedCar != nullptr;
}

void VORCarStateDrift::update(fx32 dt) {
    V& b = *mBehavior;
    // On an interruption only the drift bit and the timer are cleared. The parked slide speed
    // stays for the next state, and neither the rotation nor the drift direction is updated this
    // frame.
    if (interrupted()) {
        mElapsed = 0;
        b.mStatus &= ~uint32_t(V::CBS_DRIFT);
        return;
    }
    // Runs first, so a take-off this frame already has its speed back; the rest of the frame still
    // runs even when it cleared the drift bit.
    updateSpeed(dt);
    mElapsed = fxa::add32(mElapsed, dt);
    updateRotation(dt);
    // A running boost or any bit of kStatusHoldsDrift keeps the drift going whatever the hop and
    // drift inputs are.
    if ((b.mStatus & (V::CBS_BOOST | kStatusHoldsDrift)) == 0) {
        const int32_t bits = b.mCurrentAction.mAction;
        if ((bits & VORCarAction::HOP) != 0) {
            b.mStatus = (b.mStatus & ~uint32_t(V::CBS_DRIFT)) | V::CBS_JUMP;
            mElapsed = 0;
            // An upward speed of 3.0 starts the hop, the same value a hop from normal driving
            // uses.
            b.setGravitySpeed(3 * 4096);
            if (b.getCar().getLastCollidedRamp() != nullptr) b.getCar().mRampJump = True;
        } else if ((bits & VORCarAction::ACCELERATE_HOLD) == 0) {
            b.mStatus = (b.mStatus & ~uint32_t(V::CBS_DRIFT)) | V::CBS_LANDED;
            mElapsed = 0;
        }
    }
    updateDriftDir();
}

void VORCarStateDrift::updateSpeed(fx32) {
    V& b = *mBehavior;
    // 1638.4 is 0.4 in the 4096 scale; at or below it the kart counts as on the ground and nothing
    // changes.
    if (static_cast<float>(gHeightAboveGround(b)) <= 1638.4f) return;
    b.mStatus &= ~uint32_t(V::CBS_DRIFT);
    b.mSpeed = b.mSlideSpeed;
    b.mSlideSpeed = 0;
}

void VORCarStateDrift::updateRotation(fx32 dt) {
    V& b = *mBehavior;
    // Example: dt 68 (about 1/60 s), handling 2.0 and multiplier 1.0 give a step of 136 before the
    // side scaling.
    const fx32 step = gMulFx32(gMulFx32(dt, mHandling), b.mSteerMultiplier);
    // The sign of the rotation depends only on the side the drift direction lies on (negative when
    // side is below 0); the steering value picks how strongly the kart turns.
    const bool left = side(b.mSlideDir, b.mCarDir) < 0;
    switch (b.mCurrentAction.mSteering) {
        case 1: mRotation = left ? gMulFx32(-step, mWeakTurn) : gMulFx32(step, kStrongTurn); break;
        case 2: mRotation = left ? gMulFx32(-step, kStrongTurn) : gMulFx32(step, mWeakTurn); break;
        case 0: mRotation = left ? gMulFx32(-step, kPlainTurn) : gMulFx32(step, kPlainTurn); break;
        // Any other steering value turns by the unscaled step, always positive.
        default: mRotation = step; break;
    }
    b.addRotation(mRotation);
}

void VORCarStateDrift::updateDriftDir() {
    V& b = *mBehavior;
    const Angle a(V::sCommonParam.mDriftAngle);
    // Both vectors are taken as unit length, so the dot product is the cosine between them; a
    // larger cosine means the drift direction is still inside the drift angle.
    if (b.mSlideDir.dotProduct(b.mCarDir) > gCosIdx(a.getIndex())) return;
    Matrix33Fx turn;
    // Otherwise the drift direction is rebuilt as the heading turned by exactly the drift angle
    // about the up axis, the angle's sign picked by the side the drift direction lay on, so it
    // stays pinned at the limit.
    turn.defRotate(b.mCarUp, side(b.mSlideDir, b.mCarDir) > 0 ? -a : a);
    b.mSlideDir = b.mCarDir * turn;
    // Renormalised because the fixed-point rotation need not keep unit length, which the next
    // frame's dot test relies on.
    b.mSlideDir.normalize();
}

void VORCarStateDrift::end() {
    CarStatusState::end();
    mUnread = -1;
}
