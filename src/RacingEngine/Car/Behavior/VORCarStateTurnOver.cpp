// VORCarStateTurnOver: the flight, the body roll and the landing of a
// turned-over kart.
#include "RacingEngine/Car/Behavior/VORCarStateTurnOver.h"

#include "RacingEngine/Car/Behavior/Param/TableRotation.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"

namespace {

using V = VORCarBehavior;

constexpr Vector3Fx kRollPivot{0, -3000, 0};
constexpr fx32 kRollLength = 4095;  // a roll lasts until its time passes 1.0 s
// The driver figure's turn-over pose.
constexpr CarDriver::DriverState kTurnOverPose = CarDriver::DriverState(11);
// Sine and cosine of the fixed 45-degree tilt of the roll axis.
constexpr fx32 kTilt = 2896;

// The fixed turn about y by +45 (sign 1) or -45 degrees (sign -1), then the
// roll about x.
Matrix33Fx tiltedRoll(int sign, fx32 degrees) {
    Matrix33Fx tilt;
    MTX_RotY33_(&tilt, sign * kTilt, kTilt);
    const Matrix33Fx roll = gTableRotation(MTX_RotX33_, degrees);
    Matrix33Fx out;
    MTX_Concat33(&tilt, &roll, &out);
    return out;
}

}  // namespace

void VORCarStateTurnOver::begin(const VORCarAction& action) {
    CarLook& look = mBehavior->getCar().mRenderer;
    look.mRollPivot = kRollPivot;
    look.mRollOn = True;
    mSavedDir = mBehavior->mCarDir;
    mSavedUp = mBehavior->mCarUp;
    mRolling = False;
    mRollAngle = 0;
    mRollAxis = CRD_NONE;
    CarStatusState::begin(action);
}

void VORCarStateTurnOver::calcRollSpeed() {
    if (negatedAxis(mBehavior->mRollDir)) mRollSpeed = fxa::neg32(mRollSpeed);
}

void VORCarStateTurnOver::update(fx32 dt) {
    CarStatusState::update(dt);
    V& b = *mBehavior;
    if (CarDriver* driver = b.getCar().mDriver) driver->changeState(kTurnOverPose);
    if (!mRolling && (b.mCurrentAction.mAction & VORCarAction::TURN_OVER) != 0) {
        mRollAxis = b.mRollDir;
        if (mRollAxis != CRD_NONE) mRolling = True;
        if (negatedAxis(mRollAxis)) mRollSpeed = fxa::neg32(mRollSpeed);
    }
    if (mRolling) updateRotation(dt);
    if (!b.mOnGround) return;
    b.mStatus = (b.mStatus & ~uint32_t(V::CBS_TURNOVER)) | V::CBS_LANDED;
    b.ChangeStateTo(V::BS_NORMALDRIVE);
}

Matrix33Fx VORCarStateTurnOver::rollRotation() const {
    switch (mRollAxis) {
        case 0:
        case 1: return gTableRotation(MTX_RotZ33_, mRollAngle);
        case 2:
        case 3: return gTableRotation(MTX_RotX33_, mRollAngle);
        case 4:
        case 5: return tiltedRoll(1, mRollAngle);
        case 6:
        case 7: return tiltedRoll(-1, mRollAngle);
        default: return Matrix33Fx::IDENTITY;
    }
}

void VORCarStateTurnOver::updateRotation(fx32 dt) {
    if (mRollTime > kRollLength) {
        // The roll is over; the last rotation stays drawn.
        mRollAxis = CRD_NONE;
        mRollDone = True;
        mRollTime = 0;
        mRollAngle = 0;
        mRolling = False;
        mRollSpeed = kRollSpeed;
        return;
    }
    mRollAngle = fxa::add32(mRollAngle, gMulFx32(dt, mRollSpeed));
    mRollTime = fxa::add32(mRollTime, dt);
    mRollMatrix = rollRotation();
    mBehavior->getCar().mRenderer.mRoll = mRollMatrix;
}

void VORCarStateTurnOver::end() {
    mRollTime = 0;
    mRollSpeed = kRollSpeed;
    mRolling = False;
    CarLook& look = mBehavior->getCar().mRenderer;
    look.mRollOn = False;
    look.mRoll = Matrix33Fx::IDENTITY;
    mBehavior->mSpeed = 0;
    mRollDone = False;
    CarStatusState::end();
}
