// CpuCarController: steering toward the lateral target: forced turns set by
// a bounding volume, the aim point 20.0 ahead on the lane (or the target way
// point on a crossing road), and the steering factor from the angle to it.
#include <cstdlib>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Controller/CpuCarController.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// How far ahead the aim point lies on the lane (20.0), and the divisor of
// the side distance (200.0: a factor is a percentage of the whole width,
// halved).
constexpr fx32 kAimAhead = 20 * 4096;
constexpr fx32 kSideDivisor = 200 * 4096;
// Section flag of a fork ahead in the reversed race direction.
constexpr uint32_t kReversedFork = 0x200;

// The direction of a link, or fallback where the link is missing.
Vector3Fx directionOf(const TrackSection* link, const Vector3Fx& fallback) {
    return link != nullptr ? link->mDirection : fallback;
}

}  // namespace

void CpuCarController::targetApproachSteering(fx32 dt, fx32 targetFactor, fx32 gain, ESteeringAdjust adjust) {
    if (forcedTurn(dt)) return;
    const Vector3Fx aim = aimDirection(targetFactor, adjust);
    Vector3Fx c = mBehavior->mCarDir.crossProduct(aim);
    if (c.x == 0 && c.y == 0 && c.z == 0) {
        setSteering(0, False);
        addAction(VORCarAction::ACCELERATE);
        return;
    }
    c.normalize();
    const fx32 t = aim.dotProduct(mBehavior->mCarDir);
    const fx32 amount = gMulFx32(fxa::sub32(4096, t), gMulFx32(gain, 2 * 4096));
    addAction(VORCarAction::ACCELERATE);
    if (c.y == 0) {
        setSteering(0, False);
        return;
    }
    setSteering(c.y > 0 ? 1 : 2, False);
    mBehavior->mSteerFactor = amount == INT32_MIN ? INT32_MAX : std::abs(amount);
}

Boolean CpuCarController::forcedTurn(fx32 dt) {
    if (mTurnTime > 0) {
        setSteering(mTurnSteering, False);
        addAction(VORCarAction::ACCELERATE);
        mBehavior->mSteerFactor = 4096;
        mTurnTime = fxa::sub32(mTurnTime, dt);
        if (mTurnTime < 0) mTurnTime = 0;
        mCar->mLaneHint = 0;
        mBehavior->mSpeed = kForcedTurnSpeed;
        return True;
    }
    if (mCar->mLaneHint == 0) return False;
    int32_t steering = 0;
    if (mCar->mLaneSide == 0 || mCar->mLaneSide == 1) {
        steering = mCar->mLaneSide == 0 ? 1 : 2;
        addAction(VORCarAction::ACCELERATE);
        mBehavior->mSteerFactor = 4096;
    }
    setSteering(steering, False);
    mTurnSteering = steering;
    mTurnTime = kForcedTurnTime;
    mCar->mLaneHint = 0;
    mBehavior->mSpeed = kForcedTurnSpeed;
    return True;
}

Vector3Fx CpuCarController::aimDirection(fx32 targetFactor, ESteeringAdjust adjust) const {
    const LaneOnTrack& lane = mCar->getTrackPosition()->mLane;
    const WayPoint* wp = mAIPath.mTarget;
    const TrackSection* W =
        wp != nullptr && gTrackInfo != nullptr ? gTrackInfo->getTrackSection(wp->mSectionId) : nullptr;
    if (W != nullptr && W->hasFlag(TrackSection::EF_CrossRoad)) {
        Vector3Fx point;
        W->computePosition(wp->mSideDistance, wp->mForwardDistance, point);
        Vector3Fx aim = point - mBehavior->getPosition();
        aim.y = 0;
        aim.normalize();
        return aim;
    }
    const Boolean reversed = gIsRaceReversed();
    fx32 d = calculateSideDistanceBetweenTarget(targetFactor);
    if (reversed) d = fxa::neg32(d);
    const TrackSection* L = lane.mSection;
    if (L != nullptr && L->hasFlag(reversed ? kReversedFork : uint32_t(TrackSection::EF_AIFork)))
        adjust = targetFactor < 0 ? SA_SECOND : SA_FIRST;
    Vector3Fx f = lane.mLaneDirection;
    if (L != nullptr && adjust != SA_NONE) {
        // Reversed, the first branch is the second previous link.
        const TrackSection* link = reversed ? (adjust == SA_FIRST ? L->mPrevRight : L->mPrevLeft)
                                            : (adjust == SA_FIRST ? L->mNextLeft : L->mNextRight);
        f = directionOf(link, f);
    }
    if (reversed) f = -f;
    const Vector3Fx s = f.crossProduct(lane.mGroundNormal);
    Vector3Fx aim = f * kAimAhead + s * d;
    aim.normalize();
    return aim;
}

fx32 CpuCarController::calculateSideDistanceBetweenTarget(fx32 targetFactor) const {
    const LaneOnTrack& lane = mCar->getTrackPosition()->mLane;
    const fx32 w = lane.getWidth();
    const WayPoint* wp = mAIPath.mTarget;
    fx32 own;
    if (wp != nullptr && lane.mSection != nullptr && wp->mSectionId == lane.mSection->mId)
        own = fxa::mul32(gDivFx32(lane.mSideDistance, w), 100);
    else own = fxa::mul32(lane.mSideFactor, 100);
    return gDivFx32(gMulFx32(w, fxa::sub32(targetFactor, own)), kSideDivisor);
}
