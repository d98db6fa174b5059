// VORCarBehavior: turning the body by the pending rotation, and the check
// that starts the automatic turn-around of a kart facing the wrong way.
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Behavior/CarStateTurnaround.h"
#include "RacingEngine/Car/Behavior/Param/FlatAngle.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"

// Shared by every instance, but only the player kart updates it.
fx32 VORCarBehavior::turnAroundTime = 0;

namespace {

// 0.7: the share of the pending rotation applied each frame.
constexpr fx32 kRotationShare = 2867;

}  // namespace

void VORCarBehavior::applyRotation(fx32 dt) {
    // A constant turn adds rotation only while the kart moves on the ground.
    if ((mStatus & CBS_CONSTANTTURN) != 0 && mSpeed != 0 && mOnGround)
        mPendingRotation = fxa::add32(mPendingRotation, gMulFx32(dt, mConstantTurnRate));
    if (mPendingRotation != 0) {
        const fx32 step = gMulFx32(kRotationShare, mPendingRotation);
        mPendingRotation = fxa::sub32(mPendingRotation, step);
        Matrix33Fx turn;
        turn.defRotate(mCarUp, Angle(step));
        mCarDir = mCarDir * turn;
    }
    const bool jump = mCar.mTrackPosition != nullptr && mCar.mTrackPosition->isCurrentSectionJump();
    const bool loose = (mStatus & (CBS_SPINONGROUND | CBS_ROLLINAIR | CBS_JUMP)) != 0;
    // The velocity follows the body except while falling, on a jump section or spinning, rolling
    // or jumping; in the air it follows only during a turn-around.
    if (!mFalling && !jump && !loose && ((mStatus & CBS_TURNAROUND) != 0 || mOnGround)) mVelocityDir = mCarDir;
}

void VORCarBehavior::CheckTurnaround(fx32 dt) {
    if (mCurrentState == BS_TURNAROUND || !isPlayerKart() || mCar.mTrackPosition == nullptr) return;
    Vector3Fx lane = mCar.mTrackPosition->mLane.mLaneDirection;
    // In a reversed race the lane's flat direction is turned around, leaving its height component
    // unchanged.
    if (gIsRaceReversed()) lane = Vector3Fx(-lane.x, lane.y, -lane.z);
    const fx32 a = gSignedAngle(mCarDir, lane);
    const fx32 right = Angle::_90_DEGREE.getDegrees();
    // Time builds only while the kart faces more than 90 degrees off the lane; one frame facing
    // within 90 resets it.
    turnAroundTime = (a < -right || a > right) ? fxa::add32(turnAroundTime, dt) : 0;
    if (turnAroundTime <= gFloatToFx32(sConfig.mTurnAroundTimeLimit)) return;
    turnAroundTime = 0;
    auto* state = dynamic_cast<CarStateTurnaround*>(mStates[BS_TURNAROUND]);
    QZK_ASSERT_MSG(state != nullptr, "CarState");
    // The remaining angle is set before the state change so the turn-around state has it when it
    // starts.
    state->mRemainingAngle = a;
    ChangeStateTo(BS_TURNAROUND);
}
