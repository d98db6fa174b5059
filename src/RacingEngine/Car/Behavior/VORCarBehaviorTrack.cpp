// VORCarBehavior: the kart following the track: the snowboard side push,
// the summed velocity moving the kart and its track position, the ramp
// under it, the borders and wall-hit counting, the position taken back from
// the road, and the moves that track objects and the hippo hops make.
#include "RacingEngine/Car/Behavior/Param/FlatAngle.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRamp.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// 0.5 s: wall hits closer together than this count towards the rest.
constexpr fx32 kBorderHitWindow = 2048;

// The absolute value, used to compare a side distance of either sign with the lane limit.
fx32 magnitudeInVORCarBehaviorTrack(fx32 v) { return v < 0 ? fxa::neg32(v) : v; }

}  // namespace

// The lane vector flattened to the ground; a vertical or zero lane vector gives the zero vector,
// left unnormalised.
Vector3Fx VORCarBehavior::referenceDirection() const {
    const Vector3Fx& v = mCar.mTrackPosition->mLane.mLaneVector;
    Vector3Fx flat(v.x, 0, v.z);
    if (flat != Vector3Fx::ZERO) flat.normalize();
    return flat;
}

// Returns the side direction that followTrack scales by the snow side speed; outside snowboard
// sections it returns zero and clears that speed so no push carries over.
Vector3Fx VORCarBehavior::updateSnowboard(fx32 dt) {
    const CarOnTrack& track = *mCar.mTrackPosition;
    if (!track.isSnowBoard()) {
        mSnowSideSpeed = 0;
        mInTrack = True;
        return Vector3Fx::ZERO;
    }
    const LaneOnTrack& lane = track.mLane;
    Vector3Fx side = lane.mLaneDirection.crossProduct(lane.mGroundNormal);
    // Flipped for every side but the left, so the same cross product serves both sides of the
    // track.
    if (lane.mWhichSide != TrackShape::ES_Left) side = -side;
    const fx32 limit = LaneOnTrack::getCurrentMaxSideDist(lane.mForwardDistance, lane.mSection, lane.mWhichSide);
    mInTrack = Boolean(magnitudeInVORCarBehaviorTrack(lane.mSideDistance) <= limit);
    if (mInTrack) {
        // Back inside: the speed keeps only its share along the lane.
        if (mSnowSideSpeed != 0) mSpeed = gMulFx32(mVelocityDir.dotProduct(lane.mLaneDirection), mSpeed);
        mSnowSideSpeed = 0;
    } else {
        mSnowSideSpeed = fxa::add32(mSnowSideSpeed, gMulFx32(dt, sCommonParam.mSnowboardSpeed));
    }
    return side;
}

fx32 VORCarBehavior::followTrack(fx32 dt, const Vector3Fx& side) {
    // The kart's velocity is the sum of its drive, slide, snow side push and collision push.
    Vector3Fx v = mVelocityDir * mSpeed + mSlideDir * mSlideSpeed + side * mSnowSideSpeed +
                  mCollisionPushDir * mCollisionPushSpeed;
    // A resting kart does not move, but the distance of its velocity is still returned below.
    if (!mResting) mPosition += v * dt;
    // The height is dropped so the distance and heading are measured along the ground.
    v.y = 0;
    const fx32 distance = gMulFx32(dt, v.getNorm());
    if (mResting) return distance;
    // Normalised only for a nonzero distance, since a zero vector cannot be normalised.
    if (distance != 0) v.normalize();
    mHeading = gSignedAngle(v, referenceDirection());
    Angle heading(mHeading);
    const bool remote = mCar.mType == Car::TYPE_REMOTE || mCar.mType == Car::TYPE_REMOTE_CPU;
    // Remote karts pass False here, while local karts pass True.
    mCar.updateOnTrack(distance, heading, Boolean(!remote));
    mCar.updatePosition(dt);
    return distance;
}

void VORCarBehavior::updateRamp() {
    KartRamp* ramp = mCar.getLastCollidedRamp();
    if (ramp == nullptr) return;
    // Lets the ramp notice that the kart has left it.
    ramp->collide(&mCar);
    // Height and normal are refreshed after the collide call, at the kart's new position.
    ramp->updateRampHeightAtCarPosition(&mCar);
    ramp->updateRampNormalAtCarPosition(&mCar);
}

// Counts wall hits on new border segments that come within 0.5 s of the previous one; the timer is
// capped at the window, and reaching it clears the count.
void VORCarBehavior::updateBorders(fx32 dt) {
    Segment2D segment;
    const int hit = mCar.mTrackPosition->checkBorderCollision(segment);
    mObstacleHits.write(false);
    mBorderHit = Boolean(hit != 0);
    if (!isPlayerKart()) return;
    if (hit != 0) {
        // Sliding along the same segment over several frames counts only once.
        if (segment != mLastBorderSegment) {
            // Hits 0.3 s apart add to the count; after a gap longer than 0.5 s the count was
            // already cleared below.
            if (mBorderTimer < kBorderHitWindow) ++mBorderHitCount;
            mBorderTimer = 0;
        }
        mLastBorderSegment = segment;
    }
    mBorderTimer = fxa::add32(mBorderTimer, dt);
    if (mBorderTimer > kBorderHitWindow) {
        mBorderHitCount = 0;
        mBorderTimer = kBorderHitWindow;
    }
}

// x and z always follow the ground point; the player kart also takes the ground normal and, on a
// border hit, its height and a speed cap.
void VORCarBehavior::takePositionFromTrack() {
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    mPosition.x = lane.mGroundPosition.x;
    mPosition.z = lane.mGroundPosition.z;
    if (!isPlayerKart()) return;
    mPrevGroundNormal = mGroundNormal;
    mGroundNormal = lane.mGroundNormal;
    if (!mBorderHit) return;
    // The height is snapped only if the kart was on the ground the previous frame, so a kart in
    // the air keeps its height at a wall.
    if (mWasOnGround) mPosition.y = lane.mGroundPosition.y;
    if (mCar.mAutoDriving) return;
    const fx32 limit = gMulFx32(mMaxSpeed, sCommonParam.mCollisionRestrictSpeedScale);
    if (mSpeed > limit) mSpeed = limit;
    // The cap holds in reverse too: with a limit of 10, a speed of -15 becomes -10.
    if (mSpeed < fxa::neg32(limit)) mSpeed = fxa::neg32(limit);
}

// Moves the kart by a flat step; the step's length is the distance and a frame of FX32_ONE is
// passed to the position update.
void VORCarBehavior::updateOnTrack(const Vector2Fx& step) {
    if (mCar.mTrackPosition == nullptr) return;
    mPrevPosition = mPosition;
    Vector3Fx d(step.x, 0, step.y);
    if (d != Vector3Fx::ZERO) d.normalize();
    mHeading = gFlatSignedAngle(d, referenceDirection());
    Angle heading(mHeading);
    mCar.updateOnTrack(step.getNorm(), heading, True);
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    mPosition.x = lane.mGroundPosition.x;
    mPosition.z = lane.mGroundPosition.z;
    mCarUp = lane.mGroundNormal;
    // The double cross product removes the part of the heading along the new up vector, keeping it
    // on the ground plane.
    mCarDir = mCarUp.crossProduct(mCarDir).crossProduct(mCarUp);
    mCar.updatePosition(FX32_ONE);
}

// Moves the kart to the given point: the track moves by the flat distance, the height is taken
// from the point, and up is forced to world up so the heading is flattened.
void VORCarBehavior::updateCarInfo(const Vector3Fx& position, const Vector3Fx& direction) {
    if (mCar.mTrackPosition == nullptr) return;
    Vector3Fx d(fxa::sub32(position.x, mPosition.x), 0, fxa::sub32(position.z, mPosition.z));
    const fx32 distance = d.getNorm();
    if (distance != 0) d.normalize();
    mHeading = gSignedAngle(d, referenceDirection());
    Angle heading(mHeading);
    mCar.updateOnTrack(distance, heading, True);
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    mPosition = Vector3Fx(lane.mGroundPosition.x, position.y, lane.mGroundPosition.z);
    mCarDir = mVelocityDir = direction;
    mCarUp = Vector3Fx(0, FX32_ONE, 0);
    mCarDir = mCarUp.crossProduct(mCarDir).crossProduct(mCarUp);
    // The previous position is set to the new one so the jump is not read as speed.
    mPrevPosition = mPosition;
}
