// CameraBehavior: construction, reset, the ready-stage, go-stage and common
// frames, the race-end check and the section that holds the eye.
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"

#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"

// It holds the "TurnAround_Enabled" value read by the last CameraBehavior constructed.
Boolean TurnAround_Enabled = False;
bool CameraBehavior::changed = false;
fx32 CameraBehavior::turnAroundDistance = 0;

namespace {

LaneOnTrack* laneOf(Car* car) {
    // The result is null when there is no car or the car has no track position.
    return car != nullptr && car->getTrackPosition() != nullptr ? &car->getTrackPosition()->mLane : nullptr;
}

// The race-end check runs unless a race of mode 0 keeps its gate byte set
// and its fourth flag clear; with the game's set-up it never runs in play.
bool raceEndCheckRuns(const Race& race) {
    const GameLogicData* data = GameLogicData::sm_instance;
    // With no game logic data, the mode is 255, so the check runs.
    const uint8_t mode = data != nullptr ? data->getRaceSettings().mRaceMode : 255;
    return !(mode == 0 && race.mRaceEndCameraGate != 0 && race.mFlags[3] == 0);
}

}  // namespace

CameraBehavior::CameraBehavior(RaceCamera* camera, Car* car, VORCarBehavior* behavior)
    : mCamera(camera), mCar(car), mBehavior(behavior) {
    mModifier = new CameraModifier(camera);
    // Registering mHistory lets the lane record the sections the kart passes; findEyeSection later
    // searches them.
    if (LaneOnTrack* l = laneOf(car)) l->setSectionHistory(&mHistory);
    GameConfig* config = GameConfig::instance();
    config->setCurrentPath("Module.Camera");
    bool enabled = false;
    // The flag becomes true only when the property is both read successfully and set to true.
    TurnAround_Enabled = Boolean(config->getProperty_Bool("TurnAround_Enabled", enabled) && enabled);
}

CameraBehavior::~CameraBehavior() {
    // Only our own history is detached, so a lane that another camera has since taken over keeps
    // that camera's history.
    if (LaneOnTrack* l = laneOf(mCar); l != nullptr && l->mHistory == &mHistory) l->setSectionHistory(nullptr);
    delete mModifier;
}

// The car must have a track position, because this dereferences the result of laneOf without a
// check.
const LaneOnTrack& CameraBehavior::lane() const { return *laneOf(mCar); }

void CameraBehavior::reset(Boolean startLine) {
    mCurHeight = mCameraHeight;
    mCurLookDistance = mLookAtPositionDistance;
    mMode = CM_INERTIA;
    mAction = CA_NONE;
    mLimited = 0;
    mFallTimer = 0;
    mStay = False;
    mPrevPlacement = False;
    mFollowSpeed = mFollowSpeedParam;
    for (LinearModifier& ramp : mRamps) ramp.reset();
    updateFixedMode(0);
    mPrevPlacement = False;
    mStayTimer[0] = mStayTimer[1] = 0;
    // The camera's matrices are computed before the modifier resets and the start-line camera
    // begins; the section history is cleared last.
    if (mCamera != nullptr) mCamera->calculate();
    resetModifier();
    if (startLine) beginStartLineCamera();
    mHistory.reset();
}

void CameraBehavior::setAttachedCar(Car* car) {
    // The history moves from the old kart's lane to the new one, with a full reset in between.
    if (LaneOnTrack* l = laneOf(mCar)) l->setSectionHistory(nullptr);
    mCar = car;
    reset(False);
    if (LaneOnTrack* l = laneOf(mCar)) l->setSectionHistory(&mHistory);
}

void CameraBehavior::updateInputCommon(fx32) {
    if (gScene == nullptr || gScene->getRace() == nullptr || !raceEndCheckRuns(*gScene->getRace())) return;
    if (!gScene->mRaceOver) return;
    // Once the race is over, the race-end camera begins on the frames before the finish camera is
    // set and ends on the frames after.
    if (!gScene->mFinishCamera) {
        beginRaceEnd();
    } else {
        endRaceEnd();
    }
}

void CameraBehavior::updateReady(fx32 dt) {
    mStatus = mBehavior != nullptr ? mBehavior->mStatus : 0;
    updateInputCommon(dt);
    // The ready stage records the status without checking the boost and glory edges, so a boost
    // bit already set at the go stage does not count as a new edge.
    mPrevStatus = mStatus;
    updateCommon(dt);
}

void CameraBehavior::update(fx32 dt) {
    if (mSectionJumpActive) {
        mSectionJumpTimer -= dt;
        if (mSectionJumpTimer < 0) mSectionJumpActive = False;
    }
    mStatus = mBehavior != nullptr ? mBehavior->mStatus : 0;
    updateInputCommon(dt);
    // Boost begins and ends on the changes of its edge bit; glory only begins, on its rising edge.
    const bool boostWas = (mPrevStatus & ST_BOOSTEDGE) != 0, boostIs = (mStatus & ST_BOOSTEDGE) != 0;
    if (!boostWas && boostIs) beginBoost();
    if (boostWas && !boostIs) endBoost();
    if ((mPrevStatus & ST_GLORY) == 0 && (mStatus & ST_GLORY) != 0) beginGlory();
    // The status is stored before updateCommon, so the next frame compares against this one.
    mPrevStatus = mStatus;
    updateCommon(dt);
}

void CameraBehavior::updateCommon(fx32 dt) {
    // All timing below runs on the scene's real delta time, which can differ from the dt passed
    // in.
    dt = gScene != nullptr ? gScene->mSceneEffect.getRealDeltaTime(dt) : dt;
    if (mSwitchPending) {
        // The requested mode takes over on the first frame its delay is at or below 0: a delay of
        // 0 switches at once, and otherwise the delay counts down across frames.
        if (mSwitchDelay <= 0) {
            mMode = mRequestedMode;
            mSwitchPending = False;
        } else {
            mSwitchDelay -= dt;
        }
    }
    switch (mMode) {
        case CM_FIXED: updateFixedMode(dt); break;
        case CM_INERTIA: updateInertiaMode(dt); break;
        case CM_POSITIONCURVE: updatePositionCurveMode(dt); break;
        case CM_STAY: updateStayCamera(dt); break;
    }
    mModifier->update(dt);
    if (mCamera == nullptr) return;
    mCamera->section = const_cast<TrackSection*>(findEyeSection());
    mCamera->calculate();
}

const TrackSection* CameraBehavior::findEyeSection() const {
    // Sections are tried in history order and the first one containing the eye wins; a null entry
    // ends the search.
    for (int i = 0; i < mHistory.getCount(); ++i) {
        const TrackSection* s = mHistory.get(i);
        if (s == nullptr) break;
        if (s->isInSectionSpace(mCamera->position)) return s;
    }
    return laneOf(mCar) != nullptr ? lane().mSection : nullptr;
}

void CameraBehavior::switchMode(CameraMode mode, fx32 delay) {
    mSwitchPending = True;
    mSwitchDelay = delay;
    mRequestedMode = mode;
}

void CameraBehavior::switchToPositionCurveMode(fx32 delay, CameraPositionCurve& curve, fx32 followSpeed,
                                               Boolean stopAtEnd) {
    // The curve's timing restarts, and the mode change waits for delay.
    mRampHoldTime = 0;
    mCurveTime = 0;
    mCurve = &curve;
    mFollowSpeed = followSpeed;
    mStopAtEnd = stopAtEnd;
    switchMode(CM_POSITIONCURVE, delay);
}

// The position type cycles 0, 1, 2 and back to 0.
void CameraBehavior::switchCPT() { mPositionType = (mPositionType + 1) % 3; }

void CameraBehavior::resetModifier() { mModifier->reset(); }
