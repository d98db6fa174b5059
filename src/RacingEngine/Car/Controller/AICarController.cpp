// AICarController: the frame step, the power-up and jellyfish decisions,
// the catch-up against the player's kart and the start grid.
#include "RacingEngine/Car/Controller/AICarController.h"

#include "General/Debug/Assert.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// A held power-up leaves 2.0 to 5.0 s after it came.
constexpr fx32 kWeaponDelayMin = 2 * 4096;
// 2.0 and 5.0 s in fixed point.
constexpr fx32 kWeaponDelayMax = 5 * 4096;

// Both helpers treat a missing scene or race as the race being over, with no player's kart.
Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }
bool raceOver() {
    const Race* race = currentRace();
    return race == nullptr || race->isRaceOver();
}
const Car* playerCar() {
    const Race* race = currentRace();
    return race != nullptr ? race->mPlayerCar : nullptr;
}

}  // namespace

// The base constructor sets the CPU type, and this one overwrites it.
AICarController::AICarController(VORCarBehavior* behavior, Car* car) : CpuCarController(behavior, car) {
    mControllerType = CONTROLLER_AI;
}

void AICarController::init() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    mNoBoostTime = srFx32(srChild(srChild(root, "ai"), "aicurve"), "noboosttime");
    AIConfigure::getInstance();
}

void AICarController::reset() {
    CpuCarController::reset();
    mAction = ACTION_DRIVE;
    mBlockTarget = nullptr;
    mSlowDownTime = 0;
    mWeaponDelay = 0;
    mWasAhead = False;
}

// A kart that cannot collide is held at speed 0 and makes no decision. CpuCarController::update is
// never called, so no hop-marker step runs here.
void AICarController::update(fx32 dt) {
    if (mCar->mCollidable != True) {
        mBehavior->mSpeed = 0;
        return;
    }
    makeDecision(dt);
    performAction(dt);
}

void AICarController::performAction(fx32 dt) {
    if (mAction == ACTION_DRIVE) performActionDrive(dt);
    else if (mAction == ACTION_BLOCK) performActionBlock(dt);
}

void AICarController::performActionDrive(fx32 dt) {
    if (!raceOver()) catchUp(dt);
    tuneLane(dt);
}

// A delay is drawn when a weapon is held and none is pending, then counted down. At zero the
// weapon fires unless the controller is the end-race one, the race is over or mItemLock is 1. The
// delay is zeroed either way, so a weapon that was not fired gets a fresh delay on the next frame.
// A caught jellyfish is answered on every frame it is set.
void AICarController::makeDecision(fx32 dt) {
    if (mCar->mHasWeapon) {
        if (mWeaponDelay <= 0) mWeaponDelay = Random::sGetFx32(kWeaponDelayMin, kWeaponDelayMax);
        mWeaponDelay = fxa::sub32(mWeaponDelay, dt);
        if (mWeaponDelay <= 0) {
            if (mControllerType != CONTROLLER_ENDRACE && !raceOver() && mCar->mItemLock != 1)
                mCar->useWeapon(WEAPON_USE_FIRE);
            mWeaponDelay = 0;
        }
    }
    if (mCar->mJellyFish != nullptr) mCar->doAnswerJellyFish();
}

// lead is this kart's real distance minus the player's. Example: expected 20.0 and lead 15.0 leave
// the kart 5.0 short, so mCatchUp is set to 1.0. A boost is asked for if 5.0 exceeds the rank's
// threshold and no boost is running. Once ahead after mNoBoostTime, the first ahead frame arms the
// rank's slow-down timer, and when it runs out the rank's coefficient applies. mWasAhead is also
// set before mNoBoostTime, so the timer is armed only when the kart comes ahead later.
void AICarController::catchUp(fx32 dt) {
    if ((mBehavior->mStatus & VORCarBehavior::CBS_BUMP) != 0) return;
    const int r = mCar->mAIRank;
    QZK_ASSERT_MSG(r >= 0 && r < 5, "forecastAIRank >= 0 && forecastAIRank < 5");
    const AIConfigure& config = *AIConfigure::getInstance();
    const fx32 lead = getDistanceBetweenReferencePlayer();
    const fx32 expected = config.getExpectedDistance(r, mCar->getTrackPosition()->mLane.mLapCount);
    SpeedCoefficient& coefficient = mBehavior->mSpeedCoefficient;
    if (lead < expected) {
        coefficient.mCatchUp = 4096;
        if ((mBehavior->mStatus & VORCarBehavior::CBS_BOOST) == 0 &&
            fxa::sub32(expected, lead) > config.mBoostThreshold[r])
            mBehavior->mCatchUp = 1;
        mWasAhead = False;
        return;
    }
    const Race* race = currentRace();
    if (race != nullptr && race->mRaceTime > mNoBoostTime) {
        mBehavior->mCatchUp = 0;
        if (!mWasAhead) mSlowDownTime = config.mTimeToSlowDown[r];
        else if (mSlowDownTime > 0) mSlowDownTime = fxa::sub32(mSlowDownTime, dt);
        else coefficient.mCatchUp = config.mSpeedCoefficientAhead[r];
    }
    mWasAhead = True;
}

// Both return 0 without a player's kart.
fx32 AICarController::getDistanceBetweenReferencePlayer() const {
    const Car* player = playerCar();
    if (player == nullptr) return 0;
    return fxa::sub32(mCar->getTrackPosition()->mLane.computeRealDriveDistance(),
                      player->getTrackPosition()->mLane.computeRealDriveDistance());
}

fx32 AICarController::getDistanceBetweenLastPlayer() const {
    const Car* player = playerCar();
    if (player == nullptr) return 0;
    return fxa::sub32(mCar->getTrackPosition()->mLane.computeRankDistance(),
                      player->getTrackPosition()->mLane.computeRankDistance());
}

// The incoming action is cleared each count-down frame, so only the throttle is held.
void AICarController::updateOnStartGrid(fx32) {
    mBehavior->mIncomingAction.reset();
    addAction(VORCarAction::ACCELERATE);
    mRankInAi = getRankInAi();
}

// Example: with this kart 4th, a player's kart 2nd gives 3, and one 5th gives 4.
int AICarController::getRankInAi() const {
    const Car* player = playerCar();
    return player != nullptr && player->mRank < mCar->mRank ? mCar->mRank - 1 : mCar->mRank;
}

// A positive target distance means the target is ahead, and the block ends. range goes in as
// kSearchRange and comes back as the distance to the kart found.
void AICarController::performActionBlock(fx32 dt) {
    if (mBlockTarget == nullptr || gScene == nullptr) {
        mAction = ACTION_DRIVE;
        performActionDrive(dt);
        return;
    }
    if (gScene->getTargetDistance(mCar, mBlockTarget) > 0) {
        mBlockTarget = nullptr;
        mAction = ACTION_DRIVE;
        performActionDrive(dt);
        return;
    }
    fx32 range = kSearchRange;
    if (getAheadCar(range) != nullptr && range < mNearRange) {
        performActionDrive(dt);
        return;
    }
    // The target is behind and nothing is close ahead: keep to its line.
    if (!raceOver()) catchUp(dt);
    targetApproachSteering(dt, sideFactorOf(*mBlockTarget), mSteeringGain, SA_NONE);
}
