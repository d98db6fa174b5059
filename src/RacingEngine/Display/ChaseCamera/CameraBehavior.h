// CameraBehavior: the chase camera of the local player's kart. Every frame
// it runs one placement mode (fixed, inertia, position curve, stay), keeps
// one prioritised camera action (boost, start line, race end, glory...),
// drives five value ramps and the camera shake, finds the track section
// holding the eye and lets the race camera compute its matrices.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Common/SR_Curve.h"
#include "RacingEngine/Common/SR_LinearModifier.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Display/Camera/CameraModifier.h"
#include "RacingEngine/Display/Camera/CameraShakingParam.h"
#include "RacingEngine/Display/ChaseCamera/CameraPositionCurve.h"
#include "RacingEngine/Track/Layout/TrackSectionHistory.h"

class Car;
class LaneOnTrack;
class RaceCamera;
class SResource;
class TrackSection;
class VORCarBehavior;

// While false, the inertia mode turns the camera to look back along the
// lane when the kart drives the wrong way ("TurnAround_Enabled").
extern Boolean TurnAround_Enabled;

class CameraBehavior : public CarCamera {
public:
    enum CameraMode { CM_FIXED = 0, CM_INERTIA = 1, CM_POSITIONCURVE = 2, CM_STAY = 3 };
    enum CameraAction {
        CA_NONE = 0,
        CA_BOOST = 1,
        CA_SECTIONJUMP = 2,
        CA_DRIFT = 3,
        CA_CRASH = 4,
        CA_STARTLINE = 6,
        CA_SURFACESHAKE = 7,
        CA_REVERSE = 8,
        CA_RACEEND = 9,
        CA_GLORY = 10,
    };
    // Camera position types: near and far chase camera, driver's view.
    enum { CPT_NEAR = 0, CPT_FAR = 1, CPT_DRIVER = 2 };
    // The status bits of the kart's behaviour the camera reads.
    enum : uint32_t {
        ST_BOOST = 0x1,
        ST_BOOSTEDGE = 0x4,
        ST_FAST = 0x8,
        ST_JUMP = 0x40,
        ST_ROLLINAIR = 0x400,
        ST_GLORY = 0x1000,
        ST_ATTACKTOAIR = 0x2000,
        ST_SPINONGROUND = 0x800000,
        ST_FALLOUTOFTRACK = 0x1000000,
    };
    // The five ramps.
    enum { RAMP_PITCH = 0, RAMP_FOV = 1, RAMP_RADIUS = 2, RAMP_YAW = 3, RAMP_AIMDROP = 4, RAMP_COUNT = 5 };

    // The section-jump action's parameters ("sectionparam").
    struct SectionJumpParam {
        fx32 delay = 0, duration = 0, rest = 0, slowFactor = 0;
        fx32 upSlopePitchAngle = 0, upSlopePitchRotateSpeed = 0;
        fx32 downSlopePitchAngle = 0, downSlopePitchRotateSpeed = 0;
        fx32 radius = 0, radiusSpeed = 0, radiusBackSpeed = 0, pitchRotateBackSpeed = 0;
    };

    // camera: the race camera to steer; behavior: the kart's behaviour
    // (null for a kart that is not the local player's).
    CameraBehavior(RaceCamera* camera, Car* car, VORCarBehavior* behavior);
    ~CameraBehavior() override;
    CameraBehavior(const CameraBehavior&) = delete;
    CameraBehavior& operator=(const CameraBehavior&) = delete;

    // The parameters: cameraRes the kart resource's "camera" node, carRes
    // the kart resource.
    void init(const SResource* cameraRes, const SResource* carRes);
    // Back to the start state; with startLine the start-line camera begins.
    void reset(Boolean startLine) override;
    void setAttachedCar(Car* car) override;
    // One frame of the ready stage and of the go stage.
    void updateReady(fx32 dt) override;
    void update(fx32 dt) override;
    // "duration" of the start-line camera on the kart's side of the road.
    fx32 getStartLineCameraDuration() const override;
    // The position type and the placement mode.
    int getViewSelector() const override { return mPositionType; }
    int getMode() const override { return mMode; }

    // Actions: begin succeeds over a lower running action, change over any
    // other one, end only for the running one.
    Boolean beginAction(CameraAction a);
    Boolean changeAction(CameraAction a);
    Boolean endAction(CameraAction a);
    void beginBoost();
    void endBoost();
    void beginSectionJump();
    void endSectionJump();
    void beginDrift(Boolean left);
    void endDrift();
    void beginCrash(fx32 yaw);
    void endCrash();
    void beginStartLineCamera();
    void endStartLineCamera();
    void beginSurfaceShake();
    void endSurfaceShake();
    void beginReverse(fx32 time);
    void endReverse();
    void beginRaceEnd();
    void endRaceEnd();
    void beginGlory();
    void endGlory();

    // Mode changes (the begin operations set the same fields themselves).
    void switchMode(CameraMode mode, fx32 delay);
    void switchToPositionCurveMode(fx32 delay, CameraPositionCurve& curve, fx32 followSpeed, Boolean stopAtEnd);
    // Position type 0 -> 1 -> 2 -> 0.
    void switchCPT();

    // Frame steps.
    void updateCommon(fx32 dt);
    // The race-end check.
    void updateInputCommon(fx32 dt);
    void updateCurValueByModifier(fx32 dt);
    void resetModifier();
    void updateFixedMode(fx32 dt);
    void updateInertiaMode(fx32 dt);
    void updatePositionCurveMode(fx32 dt);
    void updateStayCamera(fx32 dt);
    // Places the race camera for the running mode and position type.
    void setCamera(fx32 dt, const VecFx32& target, const VecFx32& forward, const VecFx32& up, Boolean smooth);
    // max time of a curve started with duration.
    void setPositionCurveMaxTime(fx32 duration, CameraPositionCurve& curve);
    // out := from moved towards to by speed x dt, never past it.
    static void smoothPosition(const VecFx32& from, const VecFx32& to, fx32 speed, fx32 dt, VecFx32& out);
    // v turned by degrees about axis.
    static void rotAxisDeg(const VecFx32& axis, fx32 degrees, VecFx32* v);

    // Resource readers.
    static void loadShakingParam(const SResource* res, CameraShakingParam& out);
    static void loadPositionCurveParam(const SResource* res, CameraPositionCurve& out);
    static void loadSectionJumpParam(const SResource* res, SectionJumpParam& out);
    static void loadStartLineCameraParam(const SResource* res, CameraPositionCurve& out);
    static void LoadRaceEndCameraParam(const SResource* res, CameraPositionCurve& left, CameraPositionCurve& right);

    // Parameters.
    fx32 mSmoothBetweenSection = 0;
    fx32 mAimHeight = 0;
    fx32 mAimLength = 0;
    Curve mRadiusCurve, mFarRadiusCurve;
    Curve mFovCurve, mPitchCurve, mFarFovCurve, mFarPitchCurve;
    fx32 mTurnSpeed = 0, mDriftTurnSpeed = 0, mHandbrakeTurnSpeed = 0, mJumpDelay = 0;
    fx32 mFollowSpeedParam = 0;
    fx32 mCameraDistance = 0;
    fx32 mCameraFov = 0;
    fx32 mLookAtPositionDistance = 0;
    fx32 mCameraHeight = 0;
    fx32 mStartAimHeight = 0, mStartStayTime = 0, mStartMoveTime = 0;
    fx32 mDelayTimeFallOutTrack = 0;
    fx32 mBoostFov = 0, mBoostForthSpeed = 0, mBoostBackSpeed = 0;
    fx32 mBoostPitchAngle = 0, mBoostPitchAngleForth = 0, mBoostPitchAngleBack = 0;
    fx32 mBoostShake = 0;
    fx32 mBoostRadius = 0, mBoostRadiusForth = 0, mBoostRadiusBack = 0;
    CameraShakingParam mZoneShaking{}, mLandingShaking{}, mSpinAttackShaking{};
    CameraShakingParam mBoostShaking{}, mGloryShaking{};
    fx32 mCrashYawAngle = 0, mCrashYawAngleSpeed = 0, mCrashBeginDelay = 0;
    SectionJumpParam mSectionJump;
    CameraPositionCurve mStartLineLeft, mStartLineRight, mRaceEndLeft, mRaceEndRight;
    fx32 mFallDownCameraStopMinSpeed = 0, mFallDownDuration = 0;
    fx32 mFallDownPitchTarget = 0, mFallDownPitchSpeed = 0;
    fx32 mDriftYawAngle = 0, mDriftPitchAngle = 0, mDriftDelayBefore = 0, mDriftCatchPitchAngleSpeed = 0;
    fx32 mDriftCatchYawAngleSpeed = 0, mDriftDelayAfter = 0, mDriftBackPitchAngleSpeed = 0;
    fx32 mDriftBackYawAngleSpeed = 0;

    // Runtime state.
    CameraMode mMode = CM_INERTIA;
    CameraAction mAction = CA_NONE;
    int mPositionType = CPT_NEAR;
    // Radius, pitch, yaw and view angle of the near (0) and far (1) camera.
    fx32 mRadius[2] = {}, mPitch[2] = {}, mYaw[2] = {}, mFov[2] = {};
    LinearModifier mRamps[RAMP_COUNT];
    fx32 mRampHoldTime = 0;
    fx32 mSectionJumpTimer = 0;
    Boolean mSectionJumpActive = False;
    fx32 mCurveTime = 0;  // milliseconds
    Boolean mStopAtEnd = False;
    CameraPositionCurve* mCurve = nullptr;
    Boolean mSwitchPending = False;
    fx32 mSwitchDelay = 0;
    CameraMode mRequestedMode = CM_INERTIA;
    fx32 mStayTimer[2] = {};
    Boolean mStay = False;
    Vector3Fx mStayDir;
    CameraModifier* mModifier = nullptr;
    fx32 mFollowSpeed = 0;
    Boolean mPrevPlacement = False;
    Vector3Fx mEyeOffset, mAimOffset;
    RaceCamera* mCamera;
    Car* mCar;
    VORCarBehavior* mBehavior;
    TrackSectionHistory mHistory{8};
    uint32_t mStatus = 0, mPrevStatus = 0;

    // Inertia and driver's-view state.
    Vector3Fx mDriverUp;
    Vector3Fx mEye;
    Vector3Fx mForward;
    Vector3Fx mTargetDir;
    fx32 mChaseDistance = 0;
    fx32 mViewAngle = 0;
    fx32 mLookDistance = 0;
    fx32 mEyeHeight = 0;
    fx32 mCurHeight = 0;
    fx32 mDesiredDistance = 0;
    fx32 mCurDistance = 0;
    fx32 mFallDelay = 0;
    SpringPhysicsObject mSpring{4096, 1000 * 4096, 4, 2 * 4096};
    Boolean mPrevOnGround = False;
    fx32 mPrevGravitySpeed = 0;
    fx32 mFallTimer = 0;
    uint8_t mLimited = 0;
    fx32 mCurLookDistance = 0;

    // Shared by every chase camera: a wrong-way swing is active, and the
    // chase distance saved when it began.
    static bool changed;
    static fx32 turnAroundDistance;

private:
    const LaneOnTrack& lane() const;
    // Ends a running boost when another action takes over.
    void dropBoost();
    // The curve start shared by both curve cameras.
    void startCurve(CameraPositionCurve& curve, fx32 duration);
    // The section holding the eye (the kart's when none of the history does).
    const TrackSection* findEyeSection() const;
    // The inertia mode's steps.
    fx32 speedRatio() const;
    void updateTargetDirection(const Vector3Fx& flatPos);
    void applyWrongWayRule(Vector3Fx& d);
    // The wall rule; true when it limited the camera, with the three targets.
    bool applyWallRule(fx32& heightTarget, fx32& lookTarget, fx32& distTarget);
    void updateDistance(fx32 dt, fx32 hAbove, fx32 distTarget);
    void updateEye(fx32 dt, const Vector3Fx& target, fx32 hAbove);
    void updateLandingSpring(fx32 dt);
    // Direction W of the curve and stay modes: the kart's velocity, else
    // its flat forward direction.
    Vector3Fx movingDirection() const;
    // The kart's flat forward direction (horizontal unit vector).
    Vector3Fx flatForward() const;
};
