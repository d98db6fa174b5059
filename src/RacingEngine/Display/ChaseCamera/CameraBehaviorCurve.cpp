// CameraBehavior: the position-curve mode and the two cameras that use it,
// the start-line flight and the race-end orbit.
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// 90 degrees in fx32.
constexpr fx32 k90 = 90 * 4096;

// Multiplies modulo 2^32 through unsigned types, so a product that does not fit wraps instead of
// being a signed overflow.
int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Without karts of both end ranks on one section the target stays where
// it was; else it moves to the lane point halfway between them.
void aimBetweenLeaderAndLast(Vector3Fx& target, Vector3Fx& up) {
    if (gScene == nullptr || gScene->getRace() == nullptr) return;
    const Race& race = *gScene->getRace();
    // With two or fewer karts there is no separate leader and last kart to aim between.
    if (race.getCarNum() <= 2) return;
    int index = 0;
    const Car* first = race.getCarByRank(1, index);
    const Car* last = race.getCarByRank(race.getCarNum(), index);
    if (first == nullptr || last == nullptr) return;
    if (first->getTrackPosition() == nullptr || last->getTrackPosition() == nullptr) return;
    const LaneOnTrack& a = first->getTrackPosition()->mLane;
    const LaneOnTrack& b = last->getTrackPosition()->mLane;
    // Both karts must be on the same section, because the midpoint is built from per-section
    // forward and side distances. For example, forward distances 100 and 140 give 120.
    if (a.mSection == nullptr || a.mSection != b.mSection) return;
    LaneOnTrack between;
    between.init(a.mSection, fxa::add32(a.mForwardDistance, b.mForwardDistance) / 2,
                 fxa::add32(a.mSideDistance, b.mSideDistance) / 2);
    target = between.mGroundPosition;
    up = between.mGroundNormal;
}

}  // namespace

void CameraBehavior::setPositionCurveMaxTime(fx32 duration, CameraPositionCurve& curve) {
    fx32 y = 0;
    curve.mMaxTime = 0;
    // An empty curve has nothing to run: its max time stays 0.
    if (curve.mX.getNum() > 0) curve.mX.getXY(curve.mX.getNum() - 1, curve.mMaxTime, y);
    // With a percent-time curve, the last x is a fraction of the duration scaled into
    // milliseconds. Last x 1.0 and duration 3.0 give 1.0 × 3000.0 = 3000.0, the same unit that
    // mCurveTime advances in.
    if (curve.mPercentTime) curve.mMaxTime = gMulFx32(curve.mMaxTime, wrapMul(duration, 1000));
}

void CameraBehavior::startCurve(CameraPositionCurve& curve, fx32 duration) {
    setPositionCurveMaxTime(duration, curve);
    mRampHoldTime = 0;
    mCurveTime = 0;
    mCurve = &curve;
    mFollowSpeed = curve.mSmoothFollowSpeed;
    // The mode switch waits for the curve's delay.
    switchMode(CM_POSITIONCURVE, curve.mDelay);
}

fx32 CameraBehavior::getStartLineCameraDuration() const {
    // Chooses by the lane side alone, and falls back to the left curve when there is no car or
    // track position.
    const bool right =
        mCar != nullptr && mCar->getTrackPosition() != nullptr && lane().mWhichSide == TrackShape::ES_Right;
    return right ? mStartLineRight.mDuration : mStartLineLeft.mDuration;
}

void CameraBehavior::beginStartLineCamera() {
    const bool reversed = gIsRaceReversed();
    const TrackShape::ESide side = lane().mWhichSide;
    // On a reversed race the sides swap, so a kart on the right lane uses the left curve.
    const bool left = (side == TrackShape::ES_Left && !reversed) || (side == TrackShape::ES_Right && reversed);
    CameraPositionCurve& curve = left ? mStartLineLeft : mStartLineRight;
    if (!beginAction(CA_STARTLINE)) return;
    startCurve(curve, curve.mDuration);
    // The start-line flight hands back to inertia at its end instead of repeating.
    mStopAtEnd = True;
}

void CameraBehavior::beginRaceEnd() {
    if (!beginAction(CA_RACEEND)) return;
    mPositionType = CPT_NEAR;
    fx32 a = mBehavior != nullptr ? mBehavior->mHeading : 0;
    // Uses the absolute heading. The left curve is chosen on the left lane when the heading is
    // within 90 degrees, or on the right lane when it is at least 90. Exactly 90 picks left on
    // either lane.
    if (a < 0) a = fxa::neg32(a);
    const TrackShape::ESide side = lane().mWhichSide;
    const bool left = (side == TrackShape::ES_Left && a <= k90) || (side == TrackShape::ES_Right && a >= k90);
    CameraPositionCurve& curve = left ? mRaceEndLeft : mRaceEndRight;
    startCurve(curve, curve.mDuration);
    // The race-end orbit restarts from time 0 each time it runs out.
    mStopAtEnd = False;
}

void CameraBehavior::updatePositionCurveMode(fx32 dt) {
    // A hold freezes the whole mode, camera placement included.
    if (mRampHoldTime > 0) {
        mRampHoldTime -= dt;
        return;
    }
    // Judged on the time before this frame's step, so the switch comes one frame after mCurveTime
    // passes mMaxTime.
    const bool ended = mCurve == nullptr || mCurveTime > mCurve->mMaxTime;
    const Vector3Fx dir = movingDirection();
    Vector3Fx target = mCar->mPosition;
    Vector3Fx up = lane().mGroundNormal;
    aimBetweenLeaderAndLast(target, up);
    // The near-slot FOV follows the kart's speed through the FOV curve, using speed 0 when there
    // is no behaviour.
    mFov[0] = mFovCurve.getY(mBehavior != nullptr ? mBehavior->mSpeed : 0);
    Vector3Fx forward = dir, upAxis = up;
    forward.normalize();
    upAxis.normalize();
    setCamera(dt, target, forward, upAxis, False);
    // Curve time counts in milliseconds: a dt of 1/60 adds about 16.7.
    mCurveTime = fxa::add32(mCurveTime, wrapMul(dt, 1000));
    mForward = forward;
    const bool hold = gScene != nullptr && gScene->mCameraHold;
    // A scene-wide camera hold, or the end of a stop-at-end curve, returns to inertia. It also
    // puts back the followspeed value that startCurve replaced with the curve's own.
    if (hold || (mStopAtEnd && ended)) {
        switchMode(CM_INERTIA, 0);
        mFollowSpeed = mFollowSpeedParam;
    } else if (!mStopAtEnd && ended) {
        mCurveTime = 0;
    }
}
