// VORCarStateRollInAir: the roll's angles and matrix, the landing test and
// the recovery of a failed landing.
#include "RacingEngine/Car/Behavior/VORCarStateRollInAir.h"

#include <utility>

#include "RacingEngine/Car/Behavior/Param/TableRotation.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

using V = VORCarBehavior;

// Degrees in the 4096 scale.
constexpr fx32 kDegrees60 = 60 * 4096, kDegrees320 = 320 * 4096, kDegrees360 = 360 * 4096;
constexpr fx32 kLandingLimit = 30 * 4096;
// The twist of a failed landing: 25 degrees about the vertical axis.
constexpr fx32 kTwistSin = 1729, kTwistCos = 3713;
// The figure's crash pose.
constexpr CarDriver::DriverState kCrashPose = CarDriver::DriverState(13);

// The sense of each angle's change by roll direction 0..7: A about z, B about x.
constexpr int kSense[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};

// A reference moved by step towards its angle when the angle lies more
// than step past it; true when it moved.
bool follow(fx32 angle, fx32& reference, fx32 step) {
    // Taken in 64 bits so the difference of two large angles cannot overflow. The reference moves
    // by a single step: with an angle of 800 degrees, a reference of 0 and a step of 360, the
    // reference becomes 360, not 720.
    const int64_t d = int64_t(angle) - reference;
    if (d > step) reference = fxa::add32(reference, step);
    else if (d < -step) reference = fxa::sub32(reference, step);
    else return false;
    return true;
}

bool oddDirection(int d) { return d == 1 || d == 3 || d == 5 || d == 7; }

}  // namespace

void VORCarStateRollInAir::init(const SResource* carRes) {
    CarStatusState::init(carRes);
    mRollSpeed = srFx32(carRes, "rollspeed");
    mFallDownPitchSpeed = srFx32(carRes, "falldownpitchspeed");
}

void VORCarStateRollInAir::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    CarLook& look = mBehavior->getCar().mRenderer;
    look.mRollPivot = Vector3Fx(0, -3000, 0);
    // The roll is drawn about the pivot while this flag is on; end turns it off.
    look.mRollOn = True;
    mSavedDir = mBehavior->mCarDir;
    mSavedUp = mBehavior->mCarUp;
    mRolling = False;
    mFailed = False;
    // No direction is latched until the stunt input or the counting starts a roll.
    mDirInUse = CRD_NONE;
    mCounting = False;
    // Angles and references restart at 0 on each roll; mRolled is cleared only by end.
    for (int k = 0; k < kAngles; ++k) mAngle[k] = mReference[k] = 0;
    MTX_RotY33_(&mTwist, kTwistSin, kTwistCos);
}

void VORCarStateRollInAir::calcRollSpeed() {
    const int d = int(mBehavior->mRollDir);
    // Works as a toggle: each call for directions 0, 3, 5 or 7 flips the sign again, and end
    // restores the positive value.
    if (d == 0 || d == 3 || d == 5 || d == 7) mFullRollSpeed = -mFullRollSpeed;
}

void VORCarStateRollInAir::updateRotation(fx32 dt) {
    const V& b = *mBehavior;
    // While counting, the roll keeps going without the input and keeps its latched direction;
    // after a failed landing the input cannot start one.
    if (mCounting || ((b.mCurrentAction.mAction & VORCarAction::TURN_OVER) != 0 && !mFailed)) {
        if (!mCounting) mDirInUse = b.mRollDir;
        mRolling = mRolled = True;
    }
    // Once set, rolling stays on until end, so within a roll the rate does not drop back to the
    // pitch rate.
    const fx32 rate = mRolling ? mRollSpeed : mFallDownPitchSpeed;
    const int d = int(mDirInUse);
    // Only directions 0 to 7 move the angles. The sense table gives each angle's sign, and 0
    // leaves an angle still; direction 4, for example, lowers both.
    if (d >= 0 && d < 8) {
        for (int k = 0; k < kAngles; ++k) {
            // After a failed landing, each angle uses its own recovery rate instead.
            const fx32 step = gMulFx32(mFailed ? mRecoveryRate[k] : rate, dt);
            if (kSense[d][k] != 0) mAngle[k] = fxa::add32(mAngle[k], kSense[d][k] * step);
        }
    }
    // The stunt bookkeeping stops after a failed landing.
    if (!mFailed) updateStuntInfo();
    const Matrix33Fx aboutX = gTableRotation(MTX_RotX33_, mAngle[B]), aboutZ = gTableRotation(MTX_RotZ33_, mAngle[A]);
    Matrix33Fx roll;
    MTX_Concat33(&aboutX, &aboutZ, &roll);
    // The 25-degree twist is concatenated on top. The plain roll is copied first so the
    // concatenation reads and writes different matrices.
    if (mFailed) {
        const Matrix33Fx plain = roll;
        MTX_Concat33(&mTwist, &plain, &roll);
    }
    mRollMatrix = roll;
    // The same matrix goes to the landing test (mRollMatrix) and to the renderer.
    mBehavior->getCar().mRenderer.mRoll = roll;
}

void VORCarStateRollInAir::updateStuntInfo() {
    for (int k = 0; k < kAngles; ++k) {
        const int64_t d = int64_t(mAngle[k]) - mReference[k];
        // Example: an angle at 370 degrees with a reference of 0 sets counting; follow then moves
        // the reference to 360, and counting ends in the same frame.
        if (d > kDegrees60 || d < -kDegrees60) mCounting = True;
        if (follow(mAngle[k], mReference[k], kDegrees360)) mCounting = False;
    }
}

void VORCarStateRollInAir::updateStuntInfoEnd() {
    for (int k = 0; k < kAngles; ++k) follow(mAngle[k], mReference[k], kDegrees320);
}

Boolean VORCarStateRollInAir::checkStuntSuccess() {
    // Needs the car's track position. The up vector turned by the roll is compared with the lane's
    // ground normal.
    const Vector3Fx up = mBehavior->mCarUp * mRollMatrix;
    const Vector3Fx& road = mBehavior->getCar().mTrackPosition->mLane.mGroundNormal;
    if (Angle::indexToDegrees(gAcosIdx(up.dotProduct(road))) <= kLandingLimit) return True;
    // k is 2 times 10.0 over the gravity, matching the 10.0 bounce speed set in update; a gravity
    // of 20.0 gives 1.0.
    const fx32 k = gMulFx32(gDivFx32(10 * 4096, V::sCommonParam.mGravity), 2 * 4096);
    float ref[kAngles] = {gFx32ToFloat(mReference[A]), gFx32ToFloat(mReference[B])};
    // For odd directions the two references trade places before use.
    if (oddDirection(int(mDirInUse))) std::swap(ref[A], ref[B]);
    for (int a = 0; a < kAngles; ++a) {
        const float left = (360.0f - gFx32ToFloat(mAngle[a])) + ref[a] + 720.0f;
        // Each rate is the degrees left over k: an angle of 100 with a reference of 0 leaves 360 -
        // 100 + 0 + 720 = 980, so 980 degrees per second when k is 1.0.
        mRecoveryRate[a] = gDivFx32(static_cast<fx32>(left * 4096.0f), k);
    }
    return False;
}

void VORCarStateRollInAir::update(fx32 dt) {
    updateRotation(dt);
    V& b = *mBehavior;
    // Landing is tested only on the ground and on the track; otherwise the roll keeps turning.
    if (!b.mOnGround || !b.mInTrack) return;
    Car& car = b.getCar();
    const uint32_t landed = (b.mStatus & ~uint32_t(V::CBS_ROLLINAIR)) | V::CBS_LANDED;
    // The second ground contact after a failure always lands, with the crash pose and the stunt
    // flag cleared.
    if (mFailed) {
        b.mStatus = landed;
        if (mDriverRef != nullptr) mDriverRef->changeState(kCrashPose);
        car.mStunt = False;
        return;
    }
    if (!checkStuntSuccess()) {
        mFailed = True;
        // The failed landing bounces the kart up at 10.0 with about 0.3 of its speed and keeps it
        // in this state to recover.
        b.setGravitySpeed(10 * 4096);
        b.mSpeed = gMulFx32(b.mSpeed, 1228);
        car.mStunt = True;
        return;
    }
    b.mStatus = landed;
    // Only player karts that actually rolled settle their references.
    if (b.isPlayerKart() && mRolled) updateStuntInfoEnd();
}

void VORCarStateRollInAir::end() {
    CarStatusState::end();
    mFullRollSpeed = kFullRollSpeed;
    mRolling = mRolled = False;
    Car& car = mBehavior->getCar();
    car.mRenderer.mRollOn = False;
    car.mStunt = False;
    car.mRenderer.mRoll = Matrix33Fx::IDENTITY;
}
