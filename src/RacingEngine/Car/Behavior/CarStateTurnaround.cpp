// CarStateTurnaround: the lift at the start and the turn back along the lane.
#include "RacingEngine/Car/Behavior/CarStateTurnaround.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"

// Sets the turn-around bit, gives the kart the configured lift as its gravity speed, and stops it.
// The turn itself runs in update.
void CarStateTurnaround::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    mBehavior->mGravitySpeed = VORCarBehavior::getTurnaroundGravitySpeed();
    mBehavior->mSpeed = 0;
}

void CarStateTurnaround::update(fx32 dt) {
    VORCarBehavior& b = *mBehavior;
    QZK_ASSERT_MSG((b.mStatus & VORCarBehavior::CBS_TURNAROUND) != 0, "bSet");
    QZK_ASSERT_MSG(b.getCar().mTrackPosition != nullptr, "HostCar");
    Vector3Fx lane = b.getCar().mTrackPosition->mLane.mLaneDirection;
    // Turning 180 degrees about the up axis.
    if (gIsRaceReversed()) lane = Vector3Fx(-lane.x, lane.y, -lane.z);
    // The configured degrees per second become an fx32 step for this frame. For example, 180 with
    // a dt of 0.5 gives 90 degrees.
    const fx32 step = gMulFx32(gFloatToFx32(static_cast<float>(VORCarBehavior::getTurnaroundRevertDPS())), dt);
    fx32 a = mRemainingAngle;
    // The remaining angle moves towards 0 by at most one step, from either side. Only a frame that
    // starts at exactly 0 requests normal driving, so the lane-aligned body is shown for one frame
    // first.
    if (a >= 0) {
        if (a == 0) b.ChangeStateTo(VORCarBehavior::BS_NORMALDRIVE);
        a = step < a ? fxa::sub32(a, step) : 0;
    } else {
        a = a < -step ? fxa::add32(a, step) : 0;
    }
    mRemainingAngle = a;
    Matrix33Fx turn;
    // The body is rebuilt each frame by turning the lane direction (reversed in a reversed race)
    // by what is left, about the -y axis. It therefore lies exactly along the lane once the angle
    // reaches 0.
    turn.defRotate(Vector3Fx(0, -4096, 0), Angle(a));
    b.mCarDir = lane * turn;
    b.mCarDir.normalize();
}
