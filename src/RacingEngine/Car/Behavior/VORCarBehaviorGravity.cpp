// VORCarBehavior: ground contact and gravity: the kart on the road or on
// the ramp under it settles its body on the ground; in the air it falls,
// tips its nose down and lands; over a jump section or beyond the edge of a
// section without walls it falls off the track.
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

constexpr fx32 kOne = 4096;
// Highest raw height above the road (about 0.05) and above a ramp (about
// 0.01) that still counts as touching it.
constexpr fx32 kRoadContact = 204;
constexpr fx32 kRampContact = 40;
// Least cosine between the ground normal and the last up vector: 0.5 on the
// road, about 0.9 on a ramp.
constexpr fx32 kRoadTilt = 2048;
constexpr fx32 kRampTilt = 3686;
// A kart touching a border may climb it while below this height (0.3).
constexpr fx32 kBorderClimb = 1228;
// The body's vertical component above which it tips its nose down (about 0.037).
constexpr fx32 kNoseUp = 150;
constexpr fx32 kFallDepth = -2048;     // -0.5 below the road over a jump section
constexpr fx32 kSpringLanding = 8192;  // landing speeds above 2.0 swing the body
constexpr fx32 kUpKeep = 2458;         // 0.6 of the old up vector ...
constexpr fx32 kUpRoad = 1638;         // ... and 0.4 of the road normal

fx32 magnitudeInVORCarBehaviorGravity(fx32 v) { return v < 0 ? fxa::neg32(v) : v; }

}  // namespace

void VORCarBehavior::applyGravity(fx32 dt) {
    CarOnTrack* track = mCar.mTrackPosition;
    if (track == nullptr) return;
    const LaneOnTrack& lane = track->mLane;
    const bool onRamp = mCar.getLastCollidedRamp() != nullptr;
    const Vector3Fx ground = onRamp ? mCar.getLastNormalOnRamp() : lane.mGroundNormal;
    const fx32 h = fxa::sub32(mPosition.y, onRamp ? mCar.getLastHeightOnRamp() : lane.mGroundPosition.y);
    const fx32 u = ground.dotProduct(mPrevUp);
    const bool jumpSection = static_cast<bool>(track->isCurrentSectionJump());
    const bool turningAround = (mStatus & CBS_TURNAROUND) != 0;
    // A spinning kart slides on along its old direction while its body turns.
    const bool spinning = (mStatus & CBS_SPINONGROUND) != 0;

    if (onRamp) mOnGround = Boolean(h <= kRampContact && mGravitySpeed <= 0 && !jumpSection && u > kRampTilt);
    else mOnGround = Boolean(h <= kRoadContact && mGravitySpeed <= 0 && u > kRoadTilt && !jumpSection);
    if (mBorderHit && (mStatus & CBS_JUMP) == 0 && gMulFx32(mSpeed, mVelocityDir.y) > 0 && !jumpSection &&
        fxa::sub32(mPosition.y, lane.mGroundPosition.y) <= kBorderClimb)
        mOnGround = True;

    fx32 dy = 0;
    if (mOnGround) {
        mGravitySpeed = 0;
        Vector3Fx n = onRamp ? ground : mCarUp * kUpKeep + lane.mGroundNormal * kUpRoad;
        mCarDir = n.crossProduct(mCarDir).crossProduct(n);
        mCarDir.normalize();
        n.normalize();
        mCarUp = n;
        if (!spinning) mVelocityDir = mCarDir;
        dy = fxa::neg32(h);
        mAirTime = 0;
    } else {
        if (turningAround) mGravitySpeed = gMulFx32(5 * kOne, sCommonParam.mBigEscapeCurve.getY(h));
        dy = gMulFx32(dt, mGravitySpeed);
        if (mCarDir.dotProduct(Vector3Fx(0, kOne, 0)) > kNoseUp) {
            const Vector3Fx axis = mCarUp.crossProduct(mCarDir);
            Matrix33Fx turn;
            turn.defRotate(axis, Angle(gMulFx32(dt, sCommonParam.mBodyRotateSpeedInAir)));
            mCarDir = mCarDir * turn;
            mCarUp = mCarUp * turn;
            mCarDir.normalize();
            mCarUp.normalize();
            mVelocityDir = mCarDir;
            if (mSlideSpeed != 0) mSlideDir = mSlideDir * turn;
        }
        if (!turningAround) mAirTime = fxa::add32(mAirTime, dt);
        if (jumpSection) mCar.mInAir = True;
    }
    mWasOnGround = mOnGround;

    mFalling = Boolean(jumpSection && h < kFallDepth);
    if (mFalling) beginFallOutOfTrack();
    const bool remote = mCar.mType == Car::TYPE_REMOTE || mCar.mType == Car::TYPE_REMOTE_CPU;
    if (!jumpSection && track->canFall() && !remote) {
        const fx32 limit = LaneOnTrack::getCurrentMaxSideDist(lane.mForwardDistance, lane.mSection, lane.mWhichSide);
        mFalling = Boolean(magnitudeInVORCarBehaviorGravity(lane.mSideDistance) > limit);
        if (mFalling) beginFallOutOfTrack();
    }

    if (!mOnGround && !mFalling) {
        if (!turningAround) mGravitySpeed = fxa::sub32(mGravitySpeed, gMulFx32(dt, sCommonParam.mGravity));
        if (fxa::add32(dy, h) < 0 && !turningAround && !jumpSection) {
            mOnGround = True;
            const Vector3Fx n = onRamp ? ground : lane.mGroundNormal;
            mCarDir = n.crossProduct(mCarDir).crossProduct(n);
            mCarDir.normalize();
            mCarUp = n;
            mCarUp.normalize();
            if (!spinning) mVelocityDir = mCarDir;
            if (isPlayerKart() && mJumpSpring != nullptr &&
                magnitudeInVORCarBehaviorGravity(mGravitySpeed) > kSpringLanding) {
                mJumpSpring->startSimulate();
                mJumpSpring->reset();
            }
            dy = fxa::neg32(h);
            mGravitySpeed = 0;
        }
    }
    mPosition.y = fxa::add32(mPosition.y, dy);
    mPrevUp = onRamp ? ground : lane.mGroundNormal;
}
