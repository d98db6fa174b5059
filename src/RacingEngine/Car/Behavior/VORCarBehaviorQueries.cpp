// VORCarBehavior: the operations beside the race frame: the frame's action
// and switch steps on their own, the kart viewer's frame, the constant-rate
// turning mode, the status-bit testers, the kart-hit and lane queries and
// the camera behaviour of the kart.
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CarOnTrack.h"

// The old position is saved first so it holds the previous frame's value; the incoming action is
// taken before the pending state switch so the switch sees it.
void VORCarBehavior::updateCurrentAction() {
    mPrevPosition = mPosition;
    takeIncomingAction();
    switchPendingState();
}

// The frame time is ignored; the action is reset afterwards so it is not taken again next frame.
void VORCarBehavior::updateForArtTool(fx32) {
    updateCurrentAction();
    mCurrentAction.reset();
}

// A second call during a constant turn is ignored and the first rate kept; the status is assigned,
// not combined, so every other status bit is cleared.
void VORCarBehavior::beginConstantTurn(fx32 rate, Boolean flag) {
    if ((mStatus & CBS_CONSTANTTURN) != 0) return;
    mConstantTurnRate = rate;
    mStatus = CBS_CONSTANTTURN;
    mConstantTurnFlag = flag;
}

// Clears only the constant-turn bit, leaving the other status bits.
void VORCarBehavior::endConstantTurn() {
    mStatus &= ~CBS_CONSTANTTURN;
    mConstantTurnRate = 0;
    mConstantTurnFlag = False;
}

VORCarBehavior::BehaviorState VORCarBehavior::getNewState() const {
    QZK_ASSERT_MSG(false, "0");
    // Highest priority first.
    static constexpr struct {
        uint32_t bit;
        BehaviorState state;
    } kOrder[] = {
        {CBS_FALLOUTOFTRACK, BS_FALLOUTOFTRACK},
        {CBS_JUMP, BS_JUMP},
        {CBS_ROLLINAIR, BS_ROLLINAIR},
        {CBS_DRIFT, BS_DRIFT},
        {CBS_SPINONGROUND, BS_SPINONGROUND},
        {CBS_ATTACKTOAIR, BS_ATTACKTOAIR},
        {CBS_TURNOVER, BS_TURNOVER},
        {CBS_BUMP, BS_BUMP},
        {CBS_STARTLINE, BS_STARTLINE},
    };
    // The first set bit in table order wins: a status with both CBS_DRIFT and CBS_BUMP gives
    // BS_DRIFT; no listed bit gives BS_NORMALDRIVE.
    for (const auto& entry : kOrder)
        if ((mStatus & entry.bit) != 0) return entry.state;
    return BS_NORMALDRIVE;
}

CarCamera* VORCarBehavior::getCameraBehavior() const { return mCar.mCameraBehavior; }

Boolean VORCarBehavior::hasCollidedWithCar() const { return Boolean(mCar.mCarCollision.mCollidedCar != nullptr); }

Boolean VORCarBehavior::checkCarCollisionConditions() const { return hasCollidedWithCar(); }

Boolean VORCarBehavior::checkIsCarInTrack() const {
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    const fx32 limit = LaneOnTrack::getCurrentMaxSideDist(lane.mForwardDistance, lane.mSection, lane.mWhichSide);
    const fx32 side = lane.mSideDistance < 0 ? fxa::neg32(lane.mSideDistance) : lane.mSideDistance;
    // A kart exactly on the limit still counts as inside the track.
    return Boolean(side <= limit);
}

Vector3Fx VORCarBehavior::getCurrentLaneDirection() const { return mCar.mTrackPosition->mLane.mLaneDirection; }
