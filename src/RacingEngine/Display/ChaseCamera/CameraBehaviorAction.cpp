// CameraBehavior: the prioritised camera actions and their effects on the
// ramps and the shake.
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"

namespace {

// Ramp rates for the reverse and race-end yaw and radius ramps, in fx32 where 4096 is 1, so these
// are 10800.0 and 1000.0.
constexpr fx32 kTurnBackSpeed = 10800 * 4096;
constexpr fx32 kRadiusSpeed = 1000 * 4096;

// Forwards one shake preset to the modifier, passing the flags bitmask built by loadShakingParam
// as an int.
void startShake(CameraModifier& modifier, const CameraShakingParam& p) {
    modifier.beginShaking(static_cast<int>(p.flags), p.value, p.times, p.interval);
}

}  // namespace

// Undoes a running boost. The FOV, pitch and radius ramps head back to 0 at the boost back rates,
// any ramp hold is cancelled and the shake stops. Outside CA_BOOST it does nothing, so beginAction
// and changeAction can call it unconditionally.
void CameraBehavior::dropBoost() {
    if (mAction != CA_BOOST) return;
    mAction = CA_NONE;
    mRampHoldTime = 0;
    mRamps[RAMP_FOV].setTarget(0, mBoostBackSpeed);
    mRamps[RAMP_PITCH].setTarget(0, mBoostPitchAngleBack);
    mRamps[RAMP_RADIUS].setTarget(0, mBoostRadiusBack);
    mModifier->endShaking();
}

// Priority follows the CameraAction enum order. The request wins only when its value is strictly
// greater than the running action, so repeating the current action returns False. A boost that
// loses its slot is unwound first.
Boolean CameraBehavior::beginAction(CameraAction a) {
    if (mAction >= a) return False;
    dropBoost();
    mAction = a;
    return True;
}

// Takes the slot regardless of priority and refuses only the action already running.
Boolean CameraBehavior::changeAction(CameraAction a) {
    if (mAction == a) return False;
    dropBoost();
    mAction = a;
    return True;
}

// Frees the slot only when a is the running action; the ramps are left to the caller.
Boolean CameraBehavior::endAction(CameraAction a) {
    if (mAction != a) return False;
    mAction = CA_NONE;
    return True;
}

void CameraBehavior::beginBoost() {
    if (!beginAction(CA_BOOST)) return;
    mRamps[RAMP_FOV].setTarget(mBoostFov, mBoostForthSpeed);
    mRamps[RAMP_PITCH].setTarget(mBoostPitchAngle, mBoostPitchAngleForth);
    mRamps[RAMP_RADIUS].setTarget(mBoostRadius, mBoostRadiusForth);
    startShake(*mModifier, mBoostShaking);
}

void CameraBehavior::endBoost() {
    if (mAction != CA_BOOST) return;
    dropBoost();
}

void CameraBehavior::beginSectionJump() {
    // Nothing starts while a section jump is flagged active or when the loaded duration is not
    // positive.
    if (mSectionJumpActive || mSectionJump.duration <= 0) return;
    if (!beginAction(CA_SECTIONJUMP)) return;
    mRamps[RAMP_PITCH].setTarget(mSectionJump.downSlopePitchAngle, mSectionJump.downSlopePitchRotateSpeed);
    mRamps[RAMP_RADIUS].setTarget(mSectionJump.radius, mSectionJump.radiusSpeed);
}

void CameraBehavior::endSectionJump() {
    if (!endAction(CA_SECTIONJUMP)) return;
    // Clears the car's section-jump flag so the kart side also sees the jump as over.
    if (mCar != nullptr) mCar->mSectionJump = False;
    mRamps[RAMP_PITCH].setTarget(0, mSectionJump.pitchRotateBackSpeed);
    mRamps[RAMP_RADIUS].setTarget(0, mSectionJump.radiusBackSpeed);
}

void CameraBehavior::beginDrift(Boolean) { beginAction(CA_DRIFT); }

void CameraBehavior::endDrift() { endAction(CA_DRIFT); }

void CameraBehavior::beginCrash(fx32) {
    QZK_ASSERT_MSG(false, "0");
    // The ramps stay frozen for the crash begin delay, which updateCurValueByModifier counts down.
    if (beginAction(CA_CRASH)) mRampHoldTime = mCrashBeginDelay;
}

void CameraBehavior::endCrash() {
    if (!endAction(CA_CRASH)) return;
    mRampHoldTime = 0;
    // The yaw ramp returns at twice the configured crash yaw speed.
    mRamps[RAMP_YAW].setTarget(0, gMulFx32(2 * 4096, mCrashYawAngleSpeed));
}

void CameraBehavior::endStartLineCamera() { endAction(CA_STARTLINE); }

void CameraBehavior::beginSurfaceShake() { beginAction(CA_SURFACESHAKE); }

void CameraBehavior::endSurfaceShake() { endAction(CA_SURFACESHAKE); }

void CameraBehavior::beginReverse(fx32) {
    if (!beginAction(CA_REVERSE)) return;
    mRamps[RAMP_YAW].setTarget(180 * 4096, kTurnBackSpeed);
    // Pulls the camera in by half the near radius: with mRadius[0] at 8.0 the target offset is
    // -4.0.
    mRamps[RAMP_RADIUS].setTarget(-(mRadius[0] / 2), kRadiusSpeed);
}

void CameraBehavior::endReverse() {
    if (!endAction(CA_REVERSE)) return;
    mRamps[RAMP_YAW].setTarget(0, kTurnBackSpeed);
    mRamps[RAMP_RADIUS].setTarget(0, kRadiusSpeed);
}

void CameraBehavior::endRaceEnd() {
    if (!endAction(CA_RACEEND)) return;
    // Leaves the race-end orbit on the near position.
    mPositionType = CPT_NEAR;
    mRamps[RAMP_YAW].setTarget(0, kTurnBackSpeed);
    mRamps[RAMP_RADIUS].setTarget(0, kRadiusSpeed);
}

void CameraBehavior::beginGlory() {
    if (!beginAction(CA_GLORY)) return;
    startShake(*mModifier, mGloryShaking);
    // The slot is released right after the shake starts, so glory does not hold off lower actions.
    mAction = CA_NONE;
}

void CameraBehavior::endGlory() { endAction(CA_GLORY); }

void CameraBehavior::updateCurValueByModifier(fx32 dt) {
    // While a hold runs, the ramps are frozen and only the hold shrinks by dt. It may go below 0,
    // and the next call then updates the ramps.
    if (mRampHoldTime > 0) {
        mRampHoldTime -= dt;
    } else {
        for (LinearModifier& ramp : mRamps) ramp.update(dt);
    }
    // Ramp values are added to slot 1 for the far camera and to slot 0 otherwise.
    const int c = mPositionType == CPT_FAR ? 1 : 0;
    mRadius[c] = fxa::add32(mRadius[c], mRamps[RAMP_RADIUS].mCurrent);
    mPitch[c] = fxa::add32(mPitch[c], mRamps[RAMP_PITCH].mCurrent);
    mYaw[c] = fxa::add32(mYaw[c], mRamps[RAMP_YAW].mCurrent);
    mFov[c] = fxa::add32(mFov[c], mRamps[RAMP_FOV].mCurrent);
}
