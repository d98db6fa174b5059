// Car: frame steps that no race frame calls: the engine sound on its own,
// the wheels, the driving-backwards test and a turn of the box frame.
#include "General/Math/FxMtx.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {

constexpr fx32 k180 = 180 * 4096;
constexpr fx32 k360 = 360 * 4096;

// The flat part of v.
Vector3Fx flat(const Vector3Fx& v) { return Vector3Fx(v.x, 0, v.z); }

}  // namespace

void Car::updateSound(fx32) {
    if (mType == TYPE_PLAYER && mEngineSound != nullptr) updateEngineSound();
}

void Car::updateWheel(fx32 dt) {
    if (mType != TYPE_PLAYER || mWheels == nullptr) return;
    // Steering 1 (left) turns the front wheels to +max, 2 (right) to -max.
    const int32_t steering = mBehavior.mLastAction.mSteering;
    const fx32 max = sParamWheelMaxSteeringRotationAngle;
    const fx32 target = steering == 1 ? max : (steering == 2 ? fxa::neg32(max) : 0);
    const fx32 step = gMulFx32(sParamWheelSteeringRotationSpeed, dt);
    fx32 angle = mWheelSteerAngle;
    if (angle < target) angle = fxa::sub32(target, angle) > step ? fxa::add32(angle, step) : target;
    else if (angle > target) angle = fxa::sub32(angle, target) > step ? fxa::sub32(angle, step) : target;
    while (angle > k180) angle = fxa::sub32(angle, k360);
    while (angle < -k180) angle = fxa::add32(angle, k360);
    if (angle > max) angle = max;
    if (angle < fxa::neg32(max)) angle = fxa::neg32(max);
    mWheelSteerAngle = angle;
    mWheels[Wheel::FRONT_LEFT].mSteeringAngle = mWheels[Wheel::FRONT_RIGHT].mSteeringAngle = angle;
    // The wheels spin with the kart's forward speed.
    for (int i = 0; i < Wheel::COUNT; ++i) mWheels[i].update(dt, mBehavior.mSpeed);
}

Boolean Car::isDrivingBack() const {
    if (mTrackPosition == nullptr || mTrackPosition->mLane.mSection == nullptr) return False;
    const Vector3Fx forward = flat(mBehavior.mCarDir);
    const bool reversed = gIsRaceReversed();
    auto against = [&](const Vector3Fx& laneDir) {
        const fx32 d = forward.dotProduct(flat(laneDir));
        return reversed ? d > 0 : d < 0;
    };
    if (!against(mTrackPosition->mLane.mLaneDirection)) return False;
    const TrackSection* pair = mTrackPosition->mLane.mSection->mCrossRoadPair;
    return Boolean(pair == nullptr || against(pair->mDirection));
}

void Car::computeRotationMatrix(Angle a, const Vector3Fx& axis) {
    if (a.getDegrees() == 0) return;
    Matrix33Fx turn;
    turn.defRotate(axis, a);
    MtxFx33 product;
    MTX_Concat33(&turn, &mBoxFrame, &product);
    mBoxFrame = product;
}
