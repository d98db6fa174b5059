// VORCarBehavior: construction, reset, the frame and the state requests.
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Behavior/CarStateHippoJump.h"
#include "RacingEngine/Car/Behavior/CarStateStartLine.h"
#include "RacingEngine/Car/Behavior/CarStateTurnaround.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarStateAttackToAir.h"
#include "RacingEngine/Car/Behavior/VORCarStateBump.h"
#include "RacingEngine/Car/Behavior/VORCarStateDrift.h"
#include "RacingEngine/Car/Behavior/VORCarStateFallOutOfTrack.h"
#include "RacingEngine/Car/Behavior/VORCarStateJump.h"
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"
#include "RacingEngine/Car/Behavior/VORCarStateRollInAir.h"
#include "RacingEngine/Car/Behavior/VORCarStateSpinOnGround.h"
#include "RacingEngine/Car/Behavior/VORCarStateTurnOver.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartHippoBelly.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackObject.h"

// One state object is created per state index. The attack and bump states are also kept through
// their own pointers, so that beginAttackToAir and beginBump can set their parameters.
VORCarBehavior::VORCarBehavior(Car& car) : mCar(car) {
    mStates[BS_NORMALDRIVE] = new VORCarStateNormalDrive(this);
    mStates[BS_DRIFT] = new VORCarStateDrift(this);
    mStates[BS_JUMP] = new VORCarStateJump(this);
    mStates[BS_ROLLINAIR] = new VORCarStateRollInAir(this);
    mStates[BS_SPINONGROUND] = new VORCarStateSpinOnGround(this);
    mAttackState = new VORCarStateAttackToAir(this);
    mStates[BS_ATTACKTOAIR] = mAttackState;
    mStates[BS_TURNOVER] = new VORCarStateTurnOver(this);
    mStates[BS_FALLOUTOFTRACK] = new VORCarStateFallOutOfTrack(this);
    mBumpState = new VORCarStateBump(this);
    mStates[BS_BUMP] = mBumpState;
    mStates[BS_STARTLINE] = new CarStateStartLine(this);
    mStates[BS_TURNAROUND] = new CarStateTurnaround(this);
    mStates[BS_HIPPOJUMP] = new CarStateHippoJump(this);
}

VORCarBehavior::~VORCarBehavior() {
    // Only the player kart gets springs; deleting the null ones of the
    // others changes nothing.
    delete mJumpSpring;
    delete mCollisionSpring;
    delete mWobbleSpring;
    // Every object in mStates is deleted here, including the attack and bump states, which their
    // extra pointers do not delete again.
    for (CarState* s : mStates) delete s;
}

Boolean VORCarBehavior::isPlayerKart() const { return Boolean(mCar.mType == Car::TYPE_PLAYER); }

void VORCarBehavior::HandleMsg(const MessageBase& message) {
    // Every message type other than the hippo jump is ignored.
    if (message.GetTypeInfo() != &MsgKartHippoJump::mTypeInfo) return;
    auto* state = dynamic_cast<CarStateHippoJump*>(mStates[BS_HIPPOJUMP]);
    QZK_ASSERT_MSG(state != nullptr, "CurrentState");
    // Only a belly sends it; anything else leaves no belly for the jump's start.
    state->mHippoBellyRef = dynamic_cast<KartHippoBelly*>(static_cast<const MsgKartHippoJump&>(message).mSender);
    // The belly is stored before the request, so begin finds it when the switch happens at the
    // next update.
    ChangeStateTo(BS_HIPPOJUMP);
}

void VORCarBehavior::reset() {
    mSpeed = 0;
    mPushAreaVelocity = Vector3Fx::ZERO;
    mGravitySpeed = mSlideSpeed = mCollisionPushSpeed = mBoostDuration = 0;
    mSteerFactor = 4096;
    // The current state is ended here, while it is still current, so its end runs once. With
    // mCurrentState set to BS_NONE below, switchPendingState will not end it again.
    if (mCurrentState != BS_NONE) mStates[mCurrentState]->end();
    mPendingState = BS_NORMALDRIVE;
    mStateChangePending = True;
    mCurrentState = BS_NONE;
    mStatus = 0;
    mIncomingAction.reset();
    mCurrentAction.reset();
    mInTrack = True;
    mSnowSideSpeed = 0;
    // Requires the kart's track position to be set. The body faces along the lane, reversed in a
    // reversed race, and the kart sits on the lane's ground point.
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    mCarDir = gIsRaceReversed() ? -lane.mLaneDirection : lane.mLaneDirection;
    mCarUp = lane.mGroundNormal;
    computeCarBodyDirection();
    mResting = False;
    mGroundNormal = mPrevGroundNormal = lane.mGroundNormal;
    mBorderHit = False;
    mFalling = False;
    mPosition = mPrevPosition = lane.mGroundPosition;
    // Only the player kart has springs; null ones are skipped.
    for (SpringPhysicsObject* s : {mJumpSpring, mCollisionSpring, mWobbleSpring})
        if (s != nullptr) s->endSimulate();
    mCatchUp = 0;
    // A surface cue of 0 means no cue is playing.
    if (mSurfaceCue != 0 && AudioDevice::sExists()) AudioDevice::sInstance()->StopSoundCue(mSurfaceCue, Fixed());
    mSurfaceCue = 0;
    mSurface = 0;
    mBubbleShield = 0;
    endAnchorDrag();
    mCar.setRenderLightning(false);
}

void VORCarBehavior::requestRespawn() { mCar.respawn(); }

void VORCarBehavior::update(fx32 dt) {
    updateAnchorDrag(dt);
    // The previous position is taken before anything moves the kart this frame.
    mPrevPosition = mPosition;
    takeIncomingAction();
    UpdateInternalState(dt);
    // The fall and the hippo hops move the kart themselves.
    if (mFalling || (mStatus & CBS_HIPPOJUMP) != 0) return;
    // The early return above also skips mPrevStatus, the bubble shield and the ground history
    // below.
    updateMotion(dt);
    mPrevStatus = mStatus;
    updateBubbleShield(dt);
    mGroundHistory.write(static_cast<bool>(mOnGround));
}

void VORCarBehavior::UpdateInternalState(fx32 dt) {
    // A state requested during the last frame begins here, with this frame's action, before the
    // current state updates.
    switchPendingState();
    if (mCurrentState != BS_NONE) mStates[mCurrentState]->update(dt);
}

void VORCarBehavior::takeIncomingAction() {
    // Only action bits make the incoming action this frame's action.
    if (mIncomingAction.mAction != 0) mCurrentAction = mIncomingAction;
    // The incoming slot is cleared every frame. mCurrentAction lasts until updateMotion resets it.
    mIncomingAction.reset();
    mLastAction = mCurrentAction;
}

void VORCarBehavior::switchPendingState() {
    // With nothing pending, the current state simply keeps running.
    if (mPendingState == BS_NONE) return;
    if (mCurrentState != BS_NONE) mStates[mCurrentState]->end();
    mCurrentState = mPendingState;
    mPendingState = BS_NONE;
    mStates[mCurrentState]->begin(mCurrentAction);
    mStateChangePending = False;
}

void VORCarBehavior::updateMotion(fx32 dt) {
    // A kart not yet placed on a section has no track to follow.
    const bool placed = mCar.mTrackPosition != nullptr && mCar.mTrackPosition->mLane.mSection != nullptr;
    fx32 distance = 0;
    if (placed) {
        computeCarBodyDirection();
        const Vector3Fx side = updateSnowboard(dt);
        updateCollisionWithCar(dt);
        distance = followTrack(dt, side);
        // A resting kart keeps its position: the ramp, border and track-position steps are
        // skipped.
        if (!mResting) {
            updateRamp();
            updateBorders(dt);
            takePositionFromTrack();
        }
    }
    // One brake bit is recorded per frame while the kart is not resting.
    if (!mResting) mBrakeHistory.write((mCurrentAction.mAction & VORCarAction::BRAKE) != 0);
    if (placed) applyGravity(dt);
    applyRotation(dt);
    if (isPlayerKart()) updateRoadSurface(dt);
    // The action is used up here, so the next frame's action has to arrive through
    // takeIncomingAction.
    mCurrentAction.reset();
    if (isPlayerKart()) {
        for (SpringPhysicsObject* s : {mJumpSpring, mCollisionSpring, mWobbleSpring})
            if (s != nullptr) s->simulate(dt);
        updateCarRest(dt, distance);
    }
    if (!sConfig.mTurnAroundEnabled) CheckTurnaround(dt);
}

void VORCarBehavior::ChangeStateTo(BehaviorState s) {
    // A request for the current state is dropped. Only one pending state is kept, so a later
    // request in the same frame replaces an earlier one.
    if (s == mCurrentState) return;
    mStateChangePending = True;
    mPendingState = s;
}

void VORCarBehavior::beginSpinOnGround(ECarRollDirection dir, int count, fx32 time) {
    // Sets the pending state directly with the spin's parameters. A new spin is ignored while the
    // kart is already spinning.
    if (mCurrentState == BS_SPINONGROUND) return;
    mStateChangePending = True;
    mRollDir = dir;
    mSpinDir = dir;
    mSpinTime = time;
    mSpinCount = count;
    mPendingState = BS_SPINONGROUND;
}

void VORCarBehavior::beginTurnOver() {
    // Ignored during a turn-over, an attack or a fall. The status bits change at once, so checks
    // later this frame see the turn-over before the state itself switches.
    if ((mStatus & (CBS_TURNOVER | CBS_ATTACKTOAIR)) != 0 || mFalling) return;
    mGravitySpeed = 10 * 4096;
    mRollDir = CRD_NONE;
    mOnGround = False;
    mSlideSpeed = 0;
    mStatus = (mStatus & ~CBS_DRIFT) | CBS_TURNOVER;
    ChangeStateTo(BS_TURNOVER);
}

void VORCarBehavior::beginBump(fx32 duration, fx32 rateA, fx32 rateB, fx32 rateC, fx32 ignored, fx32 limitB,
                               fx32 limitAC) {
    // Runs only on the ground and only when not already bumping. This call hands the parameters to
    // the bump state but requests no state change.
    if ((mStatus & CBS_BUMP) != 0 || !bool(mOnGround)) return;
    mStatus = (mStatus & ~CBS_DRIFT) | CBS_BUMP;
    mSpeed = 0;
    mSlideSpeed = 0;
    mBumpState->setParama(duration, rateA, rateB, rateC, ignored, limitB, limitAC);
}

void VORCarBehavior::beginRollInAir(fx32) {
    // Changes only fields and status bits; no state change is requested here.
    if ((mStatus & CBS_ROLLINAIR) != 0 || mFalling) return;
    mRollDir = CRD_NONE;
    mSlideSpeed = 0;
    mOnGround = False;
    mStatus = (mStatus & ~CBS_DRIFT) | CBS_ROLLINAIR;
}

void VORCarBehavior::beginAttackToAir(fx32 verticalSpeed, ECarRollDirection dir, int count, fx32 time,
                                      fx32 landingSpeed) {
    // The attack replaces any jump, drift or bump bit. setExtra is given true when there is no
    // vertical speed.
    if (mFalling || (mStatus & (CBS_ATTACKTOAIR | CBS_TURNOVER)) != 0) return;
    mRollDir = dir;
    mSpinCount = count;
    mSpinTime = time;
    mAttackSpeed = landingSpeed;
    mSlideSpeed = 0;
    mGravitySpeed = verticalSpeed;
    mOnGround = False;
    mStatus = (mStatus & ~(CBS_JUMP | CBS_DRIFT | CBS_BUMP)) | CBS_ATTACKTOAIR;
    mAttackState->setExtra(Boolean(verticalSpeed == 0));
}

void VORCarBehavior::beginFallOutOfTrack() {
    if (mCurrentState == BS_FALLOUTOFTRACK) return;
    // The fall direction is the combined forward and slide velocity, normalised. A kart at rest,
    // with both speeds 0, falls along its body direction instead, so a zero vector is never
    // normalised.
    Vector3Fx v = mVelocityDir * mSpeed + mSlideDir * mSlideSpeed;
    const fx32 speed = v.getNorm();
    if (mSpeed == 0 && mSlideSpeed == 0) {
        mFallDir = mCarDir;
    } else {
        v.normalize();
        mFallDir = v;
    }
    mSlideSpeed = 0;
    // For example, a speed of 5.0 (20480 raw) is capped to a fall speed of 12288.
    mFallSpeed = speed < 12288 ? speed : 12288;  // 3.0
    ChangeStateTo(BS_FALLOUTOFTRACK);
}

// Several calls within one frame add up in mPendingRotation.
void VORCarBehavior::addRotation(fx32 degrees) { mPendingRotation = fxa::add32(mPendingRotation, degrees); }
