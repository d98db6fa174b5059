// CpuCarController: the frame step, the hop markers and the lane tuning
// (way points, path maintenance, word-builder gates, the lateral target).
#include "RacingEngine/Car/Controller/CpuCarController.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Track/TrackObject.h"

namespace {

// The start path of the cursor: the highest existing path not above 2.
constexpr uint32_t kStartPath = 2;
// The race type of a WordBuilderRace, and the gate state "fully open".
constexpr int kWordBuilderRace = 3;
// Fully open is gate state 2.
constexpr int kGateOpen = 2;
// The wander: offsets from -10.0 to 10.0, redrawn every 3.0 to 6.0 s.
constexpr fx32 kWanderOffset = 10 * 4096;
// Wander times of 3.0 to 6.0 s in fixed point.
constexpr fx32 kWanderTimeMin = 3 * 4096;
constexpr fx32 kWanderTimeMax = 6 * 4096;

// Paths 1 to 8 map to bits 0 to 7; path 3, for example, tests bit 2 (mask 4). Path 0, a path above
// 8 or a null section gives false.
bool carriesPath(const TrackSection* s, uint32_t path) {
    return s != nullptr && path >= 1 && path <= 8 && (s->mAIPathMask & (1u << (path - 1))) != 0;
}

}  // namespace

// Without track info the path cursor is left uninitialised.
CpuCarController::CpuCarController(VORCarBehavior* behavior, Car* car) : CarController(behavior, car) {
    mControllerType = CONTROLLER_CPU;
    if (gTrackInfo != nullptr)
        mAIPath.init(static_cast<uint32_t>(gTrackInfo->getWayPointCount()), gTrackInfo->getWayPoints(), kStartPath);
    AIConfigure::getInstance();
}

// Gives the behaviour back its steer factor of 1.0.
CpuCarController::~CpuCarController() {
    if (mBehavior != nullptr) mBehavior->mSteerFactor = 4096;
}

// mHopping and the path cursor keep their state across a reset.
void CpuCarController::reset() {
    mExpectedFactor = 0;
    mSideChoice = 0;
    mTurnTime = 0;
    mWanderTime = 0;
    mWanderOffset = 0;
}

const TrackSection* CpuCarController::currentSection() const { return mCar->getTrackPosition()->mLane.mSection; }

// Goes back one section and then takes its left successor. It falls back to the current section
// when either link is missing.
const TrackSection* CpuCarController::referenceSection() const {
    const TrackSection* current = currentSection();
    const TrackSection* prev = current != nullptr ? current->getPrev() : nullptr;
    const TrackSection* next = prev != nullptr ? prev->mNextLeft : nullptr;
    return next != nullptr ? next : current;
}

// tuneSpeed already tunes the lane with dt 0 when not hopping, so the lane can be tuned twice a
// frame. The second pass is skipped while drifting or jumping.
void CpuCarController::update(fx32 dt) {
    tuneSpeed();
    if ((mBehavior->mStatus & (VORCarBehavior::CBS_DRIFT | VORCarBehavior::CBS_JUMP)) == 0) tuneLane(dt);
}

// On a reversed race the section ahead is the previous one. A marker strictly inside
// (-kHopMarkerLimit, kHopMarkerLimit) makes a hop. The first frame sends HOP, and later frames
// send ACCELERATE_HOLD. The kart steers 1 for a positive marker, and 2 for zero or a negative one.
void CpuCarController::tuneSpeed() {
    const TrackSection* ahead = currentSection();
    if (ahead != nullptr && gIsRaceReversed()) ahead = ahead->getPrev();
    const int marker = ahead != nullptr ? ahead->mHopMarker : TrackSection::kNoHopMarker;
    if (marker > -kHopMarkerLimit && marker < kHopMarkerLimit) {
        addAction(mHopping == 0 ? VORCarAction::HOP : VORCarAction::ACCELERATE_HOLD);
        mHopping = 1;
        setSteering(marker > 0 ? 1 : 2, False);
        return;
    }
    addAction(VORCarAction::ACCELERATE);
    mHopping = 0;
    tuneLane(0);
}

void CpuCarController::tuneLane(fx32 dt) {
    const TrackSection* S = referenceSection();
    if (S == nullptr) {
        // Not on the track: straight on along the lane.
        mExpectedFactor = 0;
        targetApproachSteering(dt, 0, mSteeringGain, SA_NONE);
        return;
    }
    advanceTarget(S);
    tuneLaneByWayPoint(dt, S, gIsRaceReversed());
    steerAtFork(dt, S);
}

// The search runs on S and then on its crossing pair, sharing state and value. The behaviour's
// speed override changes only when the search set or cleared it.
void CpuCarController::advanceTarget(const TrackSection* S) {
    SpeedLimitState state = SLS_None;
    fx32 value = -4096;
    const VecFx32& position = mBehavior->getPosition();
    mAIPath.locateNextTargetWayPoint(static_cast<uint32_t>(S->mId), position, state, value);
    if (S->mCrossRoadPair != nullptr)
        mAIPath.locateNextTargetWayPoint(static_cast<uint32_t>(S->mCrossRoadPair->mId), position, state, value);
    if (state == SLS_Set || state == SLS_Clear) mBehavior->mMaxSpeedOverride = value;
}

// At an AI fork, the kart takes the branch carrying its current path, left first. If neither
// carries it, no steering call is made this time.
void CpuCarController::steerAtFork(fx32 dt, const TrackSection* S) {
    const TrackSection* N = S->getNext();
    if (N == nullptr || !N->hasFlag(TrackSection::EF_AIFork)) {
        targetApproachSteering(dt, mExpectedFactor, mSteeringGain, SA_NONE);
        return;
    }
    if (carriesPath(N->mNextLeft, mAIPath.mPathId))
        targetApproachSteering(dt, mExpectedFactor, mSteeringGain, SA_FIRST);
    else if (carriesPath(N->mNextRight, mAIPath.mPathId))
        targetApproachSteering(dt, mExpectedFactor, mSteeringGain, SA_SECOND);
}

// A kart closer than mNearRange decides the line instead of the way point. Its side and ours give
// the factor through gapRule, and a distance of 0 or less keeps the old factor.
void CpuCarController::tuneLaneByWayPoint(fx32 dt, const TrackSection* S, Boolean reversed) {
    maintainPath(S);
    walkWordBuilderGates(S);
    mSideChoice = 0;
    fx32 distance = 0;
    const Car* other = nearestKartAhead(distance, reversed);
    if (other != nullptr && distance < mNearRange) {
        if (distance > 0) mExpectedFactor = gapRule(sideFactorOf(*other), ownFactor(), mLaneGap, False);
        return;
    }
    aimAtWayPoint(dt, S, reversed);
}

Car* CpuCarController::nearestKartAhead(fx32& distance, Boolean reversed) const {
    // On a reversed race the karts ahead lie behind in lap distance: the
    // search runs the other way and the distance is taken positive.
    fx32 range = reversed ? -kSearchRange : kSearchRange;
    Car* other = reversed ? getBehindCar(range) : getAheadCar(range);
    distance = reversed ? -range : range;
    return other;
}

// The kart returns to its home path wherever S carries it. It leaves the home path only for one
// found near S, and stays on any other path otherwise.
void CpuCarController::maintainPath(const TrackSection* S) {
    const uint32_t home = mAIPath.mDefaultPathId;
    const uint32_t current = mAIPath.mPathId;
    const uint32_t id = static_cast<uint32_t>(S->mId);
    if (carriesPath(S, home)) {
        if (current != home) mAIPath.changeAIPath(home, id);
    } else if (current == home) {
        mAIPath.changeAIPath(findANearAIPath(S, static_cast<int>(current)), id);
    }
}

// The path rounds up to even, so paths 3 and 4 give 4, and 5 gives 6. One closed gate on S sends
// path 4 to 3. If every gate seen is open, the kart goes to 4.
void CpuCarController::walkWordBuilderGates(const TrackSection* S) {
    if (KartGameServices::get().getRaceType() != kWordBuilderRace || gScene == nullptr) return;
    const Race* race = gScene->getRace();
    if (race == nullptr) return;
    // Gates stand on the even paths: a closed one sends the kart to the odd
    // path beside it, open ones to the even path.
    const int even = (static_cast<int>(mAIPath.mPathId) + 1) & ~1;
    const uint32_t id = static_cast<uint32_t>(S->mId);
    bool seen = false;
    for (int i = 0; i < race->getTrackObjectNum(); ++i) {
        const TrackObject* object = race->getTrackObject(i);
        if (object->getClass() != ECO_WordBuilderGate || object->getTrackSectionIndex() != S->mId) continue;
        seen = true;
        if (KartGameServices::get().getGateState(object) != kGateOpen) {
            mAIPath.changeAIPath(findANearAIPath(S, even - 1), id);
            return;
        }
    }
    if (seen) mAIPath.changeAIPath(findANearAIPath(S, even), id);
}

// The wander is switched off while the target way point lies in the section just passed. Otherwise
// a random offset of ±10.0 is redrawn every 3 to 6 s. The factor is a percentage of the width:
// side 2.0 on a width of 8.0 gives 0.25 × 100 = 25.
void CpuCarController::aimAtWayPoint(fx32 dt, const TrackSection* S, Boolean reversed) {
    const WayPoint* target = mAIPath.mTarget;
    if (target == nullptr) {
        // No way point to aim at (a track without them): the middle.
        mExpectedFactor = 0;
        return;
    }
    const fx32 side = target->mSideDistance;
    const TrackSection* first = reversed ? S->getNext() : S->getPrev();
    const TrackSection* second = reversed ? S->mNextRight : S->mPrevRight;
    if (target->mSectionId == (first != nullptr ? first->mId : -1) ||
        target->mSectionId == (second != nullptr ? second->mId : -1)) {
        mWanderOffset = 0;
    } else {
        mWanderTime = fxa::sub32(mWanderTime, dt);
        if (mWanderTime <= 0) {
            mWanderOffset = Random::sGetFx32(-kWanderOffset, kWanderOffset);
            mWanderTime = Random::sGetFx32(kWanderTimeMin, kWanderTimeMax);
        }
    }
    // gDivFx32 reports a zero width and gives 0.
    mExpectedFactor = fxa::mul32(gDivFx32(fxa::add32(mWanderOffset, side), roadWidth(S)), 100);
}

// A crossing pair counts as the road only when the next section does not carry the home path.
fx32 CpuCarController::roadWidth(const TrackSection* S) const {
    // Where a crossing road runs along S, its length is the width across.
    if (S->mCrossRoadPair != nullptr && !carriesPath(S->getNext(), mAIPath.mDefaultPathId)) return S->mLength;
    return mCar->getTrackPosition()->mLane.getWidth();
}
