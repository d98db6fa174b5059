// VORCarStateAttackToAir: the spin of a kart flung into the air and its
// landing after the last turn.
#include "RacingEngine/Car/Behavior/VORCarStateAttackToAir.h"

#include "RacingEngine/Car/Behavior/StateChecks.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

// A full turn in fixed point, where 4096 is one degree.
constexpr fx32 kFullTurn = 360 * 4096;
constexpr Vector3Fx kAxisX{4096, 0, 0}, kAxisY{0, 4096, 0}, kAxisZ{0, 0, 4096};

Matrix33Fx rotation(const Vector3Fx& axis, fx32 degrees) {
    Matrix33Fx m;
    m.defRotate(axis, Angle(degrees));
    return m;
}

// About x after a turn of yDegrees about y.
Matrix33Fx tiltedRotation(fx32 yDegrees, fx32 degrees) {
    const Matrix33Fx y = rotation(kAxisY, yDegrees), x = rotation(kAxisX, degrees);
    Matrix33Fx out;
    MTX_Concat33(&y, &x, &out);
    return out;
}

// The spin of roll directions 0 to 9, the identity for others.
Matrix33Fx attackRotation(ECarRollDirection dir, fx32 degrees) {
    // Directions pair up on one axis; the sign set in calRollSpeed tells the two apart.
    switch (int(dir)) {
        case 0:
        case 1: return rotation(kAxisZ, degrees);
        case 2:
        case 3: return rotation(kAxisX, degrees);
        case 4:
        // Directions 4 and 5 spin about x after a 45-degree yaw; 6 and 7 after a -45-degree yaw.
        case 5: return tiltedRotation(45 * 4096, degrees);
        case 6:
        case 7: return tiltedRotation(-45 * 4096, degrees);
        case 8:
        case 9: return rotation(kAxisY, degrees);
        default: return Matrix33Fx::IDENTITY;
    }
}

}  // namespace

void VORCarStateAttackToAir::calRollSpeed() {
    mAttackSpeed = mBehavior->mAttackSpeed;
    mRollDir = mBehavior->mRollDir;
    mSpinCount = mBehavior->mSpinCount;
    // The spin count becomes fixed point; 2 turns in a spin time of 1.0 give 720 degrees per
    // second.
    mTurnRate = gDivFx32(gMulFx32(mSpinCount * 4096, kFullTurn), mBehavior->mSpinTime);
    const int d = int(mRollDir);
    if (d == 0 || d == 3 || d == 5 || d == 7 || d == 8) mTurnRate = -mTurnRate;
}

void VORCarStateAttackToAir::begin(const VORCarAction&) {
    mBehavior->getCar().mAttackRotationActive = True;
    // The heading before the spin, restored once every turn is done.
    mSavedDir = mBehavior->mCarDir;
    mAngle = 0;
    mAccumulatedAngle = 0;
    calRollSpeed();
}

void VORCarStateAttackToAir::update(fx32 dt) {
    Car& car = mBehavior->getCar();
    // The status without the attack bit; when the race ends the kart is marked landed and its
    // rotation is turned off.
    const uint32_t flung = mBehavior->mStatus & ~uint32_t(VORCarBehavior::CBS_ATTACKTOAIR);
    if (gIsRaceOver()) {
        mBehavior->mStatus = flung | VORCarBehavior::CBS_LANDED;
        car.mAttackRotationActive = False;
    }
    // A new attack while still in the air takes its parameters again, while the angles turned so
    // far are kept.
    if (bool(mBehavior->mAttackPending)) {
        calRollSpeed();
        mBehavior->mAttackPending = False;
    }
    // Worked in 64 bits so the turns product and the absolute angle cannot overflow.
    const int64_t turns = int64_t(mSpinCount) * kFullTurn;
    const int64_t turned = mAccumulatedAngle < 0 ? -int64_t(mAccumulatedAngle) : int64_t(mAccumulatedAngle);
    if (turned < turns) {
        // On the ground the spin pauses and makes no progress until the kart is airborne again.
        if (!bool(mBehavior->mOnGround)) updateRotation(dt);
        return;
    }
    Vector3Fx dir = mSavedDir;
    dir.normalize();
    mBehavior->mCarDir = dir;
    car.mAttackRotationActive = False;
    const uint32_t status = mBehavior->mStatus & ~uint32_t(VORCarBehavior::CBS_ATTACKTOAIR);
    // With an attack speed the kart lands still moving, marked CBS_ATTACKLANDED; without one it
    // lands stopped.
    if (mAttackSpeed != 0) {
        mBehavior->mStatus = status | VORCarBehavior::CBS_ATTACKLANDED;
        return;
    }
    mBehavior->mStatus = status | VORCarBehavior::CBS_LANDED;
    mBehavior->mSpeed = 0;
    mBehavior->mAttackSpeed = 0;
}

void VORCarStateAttackToAir::updateRotation(fx32 dt) {
    // At 720 degrees per second and a frame of 1/60 s, each step turns 12 degrees.
    const fx32 step = gMulFx32(mTurnRate, dt);
    mAngle += step;
    mAccumulatedAngle += step;
    mBehavior->getCar().mAttackRotation = attackRotation(mRollDir, mAngle);
}

void VORCarStateAttackToAir::end() { mBehavior->getCar().mAttackRotationActive = False; }
