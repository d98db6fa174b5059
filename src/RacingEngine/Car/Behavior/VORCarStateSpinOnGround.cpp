// VORCarStateSpinOnGround: the spin's rate, its turn, its slowing down and
// its end after the last whole turn.
#include "RacingEngine/Car/Behavior/VORCarStateSpinOnGround.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

constexpr fx32 kFullTurn = 360 * 4096;

fx32 magnitudeInVORCarStateSpinOnGround(fx32 v) { return v < 0 ? fxa::neg32(v) : v; }

}  // namespace

void VORCarStateSpinOnGround::init(const SResource*) {
    mDrag = 0;
    mFriction = VORCarBehavior::sCommonParam.mCarFriction;
    mMass = mBehavior->mMass;
}

void VORCarStateSpinOnGround::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    calcSpinSpeed();
    mTurned = 0;
}

fx32 VORCarStateSpinOnGround::totalDegrees() const {
    return gMulFx32(fxa::low32(int64_t(mSpinCount) * 4096), kFullTurn);
}

void VORCarStateSpinOnGround::calcSpinSpeed() {
    const ECarRollDirection dir = mBehavior->mSpinDir;
    QZK_ASSERT_MSG(dir == CRD_YAXISCLOCKWISE || dir == CRD_YAXISANTICLOCKWISE, "spin Dir has invalid value.");
    mSpinCount = mBehavior->mSpinCount;
    QZK_ASSERT_MSG(mBehavior->mSpinTime != 0, "spinTime is zero, we can't have this case.");
    mSpinRate = gDivFx32(totalDegrees(), mBehavior->mSpinTime);
    if (dir == CRD_YAXISANTICLOCKWISE) mSpinRate = fxa::neg32(mSpinRate);
}

void VORCarStateSpinOnGround::turnBody(fx32 degrees) {
    Matrix33Fx turn;
    turn.defRotate(mBehavior->mCarUp, Angle(degrees));
    mBehavior->mCarDir = mBehavior->mCarDir * turn;
    mBehavior->mCarDir.normalize();
}

void VORCarStateSpinOnGround::updateRotation(fx32 dt) {
    const fx32 step = gMulFx32(dt, mSpinRate);
    turnBody(step);
    mTurned = fxa::add32(mTurned, step);
}

void VORCarStateSpinOnGround::updateSpeed(fx32 dt) {
    fx32& speed = mBehavior->mSpeed;
    // The drag factor stays 0, and so does its share.
    const fx32 drag = mDrag == 0 ? 0 : fxa::neg32(gDivFx32(gMulFx32(speed, mDrag), mMass));
    const fx32 k = gMulFx32(fxa::sub32(drag, mFriction), dt);
    if (magnitudeInVORCarStateSpinOnGround(speed) < magnitudeInVORCarStateSpinOnGround(k)) speed = 0;
    else speed = speed <= 0 ? fxa::sub32(speed, k) : fxa::add32(speed, k);
}

void VORCarStateSpinOnGround::update(fx32 dt) {
    CarStatusState::update(dt);
    // Nothing to turn, or a turn that rounds to nothing in a frame, would
    // never reach the end of the turns.
    if (mSpinCount <= 0 || mSpinRate == 0 || (dt > 0 && gMulFx32(dt, mSpinRate) == 0)) {
        mBehavior->ChangeStateTo(VORCarBehavior::BS_NORMALDRIVE);
        return;
    }
    updateRotation(dt);
    updateSpeed(dt);
    const fx32 total = totalDegrees();
    if (magnitudeInVORCarStateSpinOnGround(mTurned) <= total) return;
    // The overshoot turned back: the body ends where it started.
    turnBody(mSpinRate < 0 ? fxa::neg32(fxa::add32(total, mTurned)) : fxa::sub32(total, mTurned));
    mBehavior->ChangeStateTo(VORCarBehavior::BS_NORMALDRIVE);
}
