// VORCarBehavior: a kart's physics and behaviour state machine. Controllers
// and track objects write actions and state requests into it during a frame;
// update runs once per frame: it takes the action, switches to the last
// requested state (end of the old, begin of the new), runs the current state
// and then the motion steps around it, and keeps the short histories and
// effect timers that other units query.
#pragma once
#include <cstdint>

#include "General/Audio/AudioTypes.h"
#include "General/Math/Boolean.h"
#include "RacingEngine/Car/Behavior/Param/HistoryRing.h"
#include "RacingEngine/Car/Behavior/Param/SpeedCoefficient.h"
#include "RacingEngine/Car/Behavior/Param/VORCarBehaviorParam.h"
#include "RacingEngine/Car/Parts/MessageHandler.h"
#include "RacingEngine/Car/Parts/VORCarAction.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"

class CarCamera;
class Car;
class CarState;
class SResource;
class SpringPhysicsObject;
class VORCarStateAttackToAir;
class VORCarStateBump;

// Direction of the next spin or roll: -1 none, 0 to 7 the roll axes of the
// turn-over, 8 and 9 about the up axis.
enum ECarRollDirection : int32_t {
    CRD_NONE = -1,
    CRD_YAXISCLOCKWISE = 8,
    CRD_YAXISANTICLOCKWISE = 9,
};

class VORCarBehavior : public MessageHandler {
public:
    enum BehaviorState : int32_t {
        BS_NONE = 0,
        BS_DRIFT = 1,
        BS_NORMALDRIVE = 2,
        BS_TURNAROUND = 3,
        BS_JUMP = 4,
        BS_ROLLINAIR = 5,
        BS_SPINONGROUND = 6,
        BS_ATTACKTOAIR = 7,
        BS_TURNOVER = 8,
        BS_FALLOUTOFTRACK = 9,
        BS_BUMP = 10,
        BS_STARTLINE = 11,
        BS_HIPPOJUMP = 12,
        BS_COUNT = 13,
    };

    // Status bits (mStatus).
    enum : uint32_t {
        CBS_BOOST = 0x1,
        CBS_DRIFT = 0x20,
        CBS_JUMP = 0x40,
        CBS_LANDED = 0x200,
        CBS_ROLLINAIR = 0x400,
        CBS_ATTACKLANDED = 0x800,
        CBS_ATTACKTOAIR = 0x2000,
        CBS_TURNOVER = 0x8000,
        CBS_CONSTANTTURN = 0x20000,
        CBS_BUMP = 0x40000,
        CBS_SQUASH = 0x80000,
        CBS_STARTLINE = 0x200000,
        CBS_NORMALDRIVE = 0x400000,
        CBS_SPINONGROUND = 0x800000,
        CBS_FALLOUTOFTRACK = 0x1000000,
        CBS_TURNAROUND = 0x2000000,
        CBS_HIPPOJUMP = 0x4000000,
    };

    // Creates the twelve states; the current state is normal drive, not yet begun.
    explicit VORCarBehavior(Car& car);
    // Deletes the states and, for the player kart, the springs.
    ~VORCarBehavior() override;
    VORCarBehavior(const VORCarBehavior&) = delete;
    VORCarBehavior& operator=(const VORCarBehavior&) = delete;

    using CommonParam = VORCarBehaviorCommonParam;
    // Shared by all karts, filled once when the first race loads.
    static CommonParam sCommonParam;
    static VORCarBehaviorConfig sConfig;
    // Reads the common record from node and the configuration values.
    static void sInitCommonParameters(const SResource* node);
    // The common record stays for the program's run: nothing to free.
    static void sDeleteCommonParameters() {}
    static int getTurnaroundRevertDPS() { return sConfig.mTurnAroundRevertDPS; }
    // The lift at the start of a turn-around, 5.0.
    static fx32 getTurnaroundGravitySpeed() { return 5 * 4096; }

    // The kart's engine values from entry engineIdx (always 0) of its
    // behaviour resource's engine list, the states' set-up, the start
    // directions along the lane and, for the player kart, the springs.
    void init(const SResource* carRes, int engineIdx);

    // Only the hippo-jump message is taken: it requests the hippo-jump state.
    void HandleMsg(const MessageBase& message) override;

    // Back to the start of a race or a respawn: normal drive pending, the
    // kart on its track position facing along the lane.
    void reset();
    void respawn() { reset(); }
    // The kart placed back on the track (the end of a fall).
    void requestRespawn();
    // One frame.
    void update(fx32 dt);
    // The pending switch and the current state's update alone.
    void UpdateInternalState(fx32 dt);

    // State requests, taking effect at the next update.
    void ChangeStateTo(BehaviorState s);
    void beginSpinOnGround(ECarRollDirection dir, int count, fx32 time);
    void beginTurnOver();
    // Prepares the bump (nothing requests its state): only on the ground and
    // not bumping already, the bump bit set, the drift bit cleared, both
    // speeds 0 and the values handed to the bump state's setParama.
    void beginBump(fx32 duration, fx32 rateA, fx32 rateB, fx32 rateC, fx32 ignored, fx32 limitB, fx32 limitAC);
    // Prepares a roll in the air (nothing requests its state): refused while
    // rolling or falling; otherwise no roll direction, no slide, off the
    // ground, the roll bit set and the drift bit cleared. The value is not read.
    void beginRollInAir(fx32);
    // Prepares an attack into the air (nothing requests its state): refused
    // while falling, attacked or turning over; otherwise the direction, turn
    // count, spin time and landing speed kept for the attack state, the lift
    // as gravity speed, no slide, off the ground, the jump, drift and bump
    // bits cleared and the attack bit set; the attack state learns whether
    // the lift is 0.
    void beginAttackToAir(fx32 verticalSpeed, ECarRollDirection dir, int count, fx32 time, fx32 landingSpeed);

    // The kart has left the track: it drifts on in the direction it moved
    // (at most 3.0) while the fall state drops it.
    void beginFallOutOfTrack();

    // Effects.
    void beginBoost(fx32 duration, Boolean, Boolean playSound);
    void stopBoost();
    void clearBoostTime() { mBoostDuration = 1; }
    void castBubbleShield();
    Boolean haveBubbleShield() const { return Boolean(mBubbleShield != 0); }
    void killBubbleShield();
    void activeAnchorDrag();

    // Queries and small setters.
    const Vector3Fx& getPosition() const { return mPosition; }
    void setPosition(const VecFx32& p) { mPosition = p; }
    const Vector3Fx& getPrevPosition() const { return mPrevPosition; }
    void setGravitySpeed(fx32 v) { mGravitySpeed = v; }
    void setRollInAirDir(ECarRollDirection dir) { mRollDir = dir; }
    void addRotation(fx32 degrees);
    Boolean hasCollidedWithBorder() const { return Boolean(mBorderHit != 0); }
    void updateCollisionWithTrack(int v) { mBorderHit = Boolean(mBorderHit.value() | v); }
    void setCarCollideWithObstacle(int hit) { mObstacleHits.write(hit != 0); }
    uint32_t IsCarCollideWithObstacle() const { return mObstacleHits.mWord; }
    void SetBrake(int brake) { mBrakeHistory.write(brake != 0); }
    uint32_t IsBrake() const { return mBrakeHistory.mWord; }
    uint32_t isPeriodOnGround() const { return mGroundHistory.mWord; }
    // The kart has a collided kart this frame (both ask the same).
    Boolean hasCollidedWithCar() const;
    Boolean checkCarCollisionConditions() const;
    // The kart is within the lane's side limit where it stands.
    Boolean checkIsCarInTrack() const;
    // The lane's direction at the kart.
    Vector3Fx getCurrentLaneDirection() const;
    Boolean isPlayerKart() const;

    // Aligns the kart's capsule on the track with the body direction.
    void computeCarBodyDirection();
    // Turns the body by 70 % of the pending rotation (and a constant turn).
    void applyRotation(fx32 dt);
    // Player kart: six quick wall hits on the ground rest it until the
    // accelerate, brake or direction buttons free it.
    void updateCarRest(fx32 dt, fx32 distance);
    // Player kart, first frame of a wall contact: a hard, steep hit
    // squashes the body and takes a tenth of the speed.
    void updateScaleAfterCollision();
    // Player kart facing the wrong way too long: starts the turn-around.
    void CheckTurnaround(fx32 dt);

    // Player kart on the ground: the speed factor, slide cap, ride sound
    // and dust or splash of the road surface under it.
    void updateRoadSurface(fx32 dt);
    // A race is running and not yet over (no race counts as over).
    static bool isRaceRunning();

    // Seconds the player kart has faced the wrong way, shared by all karts.
    static fx32 turnAroundTime;

    // Moves the kart on the track by a 2D step (x, z); track objects push
    // karts back out of them with it.
    void updateOnTrack(const Vector2Fx& step);
    // Places the kart at position facing direction, upright (the hippo hops).
    void updateCarInfo(const Vector3Fx& position, const Vector3Fx& direction);
    // Ground contact on the road or the ramp under the kart, the body
    // settling on it, gravity, landing and falls off the track.
    void applyGravity(fx32 dt);
    // The sideways pushes of a kart-to-kart hit of the previous frame, or
    // the decay of the last push.
    void updateCollisionWithCar(fx32 dt);
    // The wall-hit squash test of updateScaleAfterCollision, without effect.
    Boolean checkCollisionScaleConditions() const;

    // Steps 2 to 4 of the frame as one operation: the start position kept,
    // the action taken, the pending switch made; no state runs.
    void updateCurrentAction();
    // The kart viewer's frame: updateCurrentAction, then the action cleared.
    void updateForArtTool(fx32 dt);
    // Must not be called (stops with "0"); maps status bits to a state.
    BehaviorState getNewState() const;
    // The constant-rate turning mode: begin (ignored while it runs) makes
    // CBS_CONSTANTTURN the whole status word; end clears it, the rate and
    // the flag.
    void beginConstantTurn(fx32 rate, Boolean flag);
    void endConstantTurn();
    // Status word replaced, or the given bits cleared.
    void setStatusTester(int bits) { mStatus = static_cast<uint32_t>(bits); }
    void removeStatusTester(int bits) { mStatus &= ~static_cast<uint32_t>(bits); }
    // The kart's chase camera behaviour (null but for the player's kart).
    CarCamera* getCameraBehavior() const;
    // Steps no frame needs.
    void updateEffect(fx32) {}
    void updateOnCliff(fx32) {}
    void continousInSectionChanging() {}
    void beginFallOutOfTrackOnMsg() {}

    // Render helpers: the body's scale and the drawn direction (the springs
    // of the player kart).
    Vector3Fx getScale() const;
    Vector3Fx getRenderCarDir() const;

    CarState* getState(BehaviorState s) const { return mStates[s]; }
    BehaviorState getCurrentState() const { return mCurrentState; }
    Car& getCar() const { return mCar; }

    fx32 mMass = 1000 * 4096;
    fx32 mEngineStrength = 0;
    Car& mCar;
    VORCarAction mIncomingAction;
    VORCarAction mCurrentAction;
    VORCarAction mLastAction;
    uint32_t mStatus = 0;
    uint32_t mPrevStatus = 0;
    CarState* mStates[BS_COUNT] = {};
    // The bump and attack states themselves, also when tests wrap the states.
    VORCarStateBump* mBumpState = nullptr;
    VORCarStateAttackToAir* mAttackState = nullptr;
    BehaviorState mCurrentState = BS_NORMALDRIVE;
    Vector3Fx mGroundNormal;
    Vector3Fx mPrevGroundNormal;
    Vector3Fx mCarDir{0, 0, 4096};
    Vector3Fx mCarUp{0, 4096, 0};
    Vector3Fx mPushAreaVelocity;
    Vector3Fx mFallDir;
    fx32 mFallSpeed = 0;
    Vector3Fx mCollisionPushDir;
    fx32 mCollisionPushSpeed = 0;
    fx32 mGravitySpeed = 0;
    fx32 mHeading = 0;
    fx32 mMaxSpeed = 0;
    fx32 mAcceleration = 0;
    fx32 mHandling = 0;
    fx32 mReverseAccelLimit = 0;
    Boolean mBorderHit = False;
    fx32 mSpeed = 0;
    fx32 mSpeedCap = 0;
    fx32 mSteerMultiplier = 4096;
    Vector3Fx mVelocityDir;
    fx32 mMaxSpeedOverride = -4096;
    Vector3Fx mPosition;
    fx32 mPendingRotation = 0;
    Boolean mOnGround = True;
    Boolean mWasOnGround = False;
    Boolean mInTrack = True;
    Boolean mFalling = False;
    fx32 mSnowSideSpeed = 0;
    fx32 mBoostDuration = 0;
    fx32 mBoostTime = 0;
    fx32 mBoostStrength = 0;
    fx32 mBoostMaxSpeed = 0;
    ECarRollDirection mRollDir = CRD_NONE;
    fx32 mAttackSpeed = 0;
    Boolean mAttackPending = False;
    int32_t mSpinCount = 0;
    fx32 mSpinTime = 0;
    // The direction the pending spin was asked with. The roll direction
    // above can be rewritten before the spin begins, by an obstacle's
    // turn-over in the same frame (refused, or taken while the turn-over
    // state still runs, which leaves the spin pending), so the spin reads
    // its own.
    ECarRollDirection mSpinDir = CRD_NONE;
    Vector3Fx mSlideDir;
    fx32 mSlideSpeed = 0;
    SpringPhysicsObject* mJumpSpring = nullptr;
    SpringPhysicsObject* mCollisionSpring = nullptr;
    SpringPhysicsObject* mWobbleSpring = nullptr;
    fx32 mSteerFactor = 4096;
    Boolean mPrevBorderHit = False;
    SpeedCoefficient mSpeedCoefficient;
    Vector3Fx mPrevPosition;
    Vector3Fx mPrevUp;
    fx32 mConstantTurnRate = 0;
    Boolean mConstantTurnFlag = False;
    fx32 mAirTime = 0;
    Boolean mResting = False;
    uint8_t mCatchUp = 0;
    Segment2D mLastBorderSegment;
    fx32 mBorderTimer = 0;
    int32_t mBorderHitCount = 0;
    Boolean mStuckForward = False;
    Boolean mStuckBackward = False;
    Boolean mStateChangePending = False;
    BehaviorState mPendingState = BS_NONE;
    uint8_t mBubbleShield = 0;
    fx32 mBubbleTime = 0;
    uint8_t mAnchorDrag = 0;
    fx32 mAnchorTime = 0;
    int32_t mSurface = 0;
    SoundCueID mSurfaceCue = 0;
    HistoryRing mObstacleHits;
    HistoryRing mBrakeHistory;
    HistoryRing mGroundHistory{0xFFFF};
    // While positive the chase camera's stay mode follows the kart as in
    // normal driving; nothing in this game sets it.
    fx32 mStayRelease = 0;

private:
    // The start heading along the lane at the track position, and the
    // previous position and up there.
    void initStartDirections();
    // The player kart's jump, collision and wobble springs.
    void createSprings();
    // Frame steps 1 and 21: the effect timers.
    void updateAnchorDrag(fx32 dt);
    void updateBubbleShield(fx32 dt);
    // Ends a running anchor drag: the surface factor back to 1.0, its cue stopped.
    void endAnchorDrag();
    // Frame steps 3 and 4.
    void takeIncomingAction();
    void switchPendingState();
    // Frame steps 7 to 19, after the state's update.
    void updateMotion(fx32 dt);
    // Frame step 8: the snowboard side push; returns the side direction
    // (zero outside snowboard sections).
    Vector3Fx updateSnowboard(fx32 dt);
    // Frame step 10: the summed velocity moves the kart and its track
    // position; returns the distance driven.
    fx32 followTrack(fx32 dt, const Vector3Fx& side);
    // Frame steps 11 to 13: the ramp under the kart, the borders and the
    // position taken back from the track.
    void updateRamp();
    void updateBorders(fx32 dt);
    void takePositionFromTrack();
    // The lane's direction vector flattened and normalised: headings are
    // measured against it.
    Vector3Fx referenceDirection() const;
    // The kart's stored world position, and the shield's end sound.
    void endBubbleShield();
};
