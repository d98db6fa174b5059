// The driving-school lesson: its steps, reminders, remarks, retries and end.
#include "ZogKart/Race/TutorialBasicDrivingRace.h"

#include <algorithm>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Track/TrackObject.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/UI/Hud_TutorialBasicDriving.h"

namespace {

// Input masks given to held and released; kKeysBrake and kKeysSteer each combine two bits.
constexpr uint32_t kKeyA = 16;
constexpr uint32_t kKeysBrake = 64 | 128;
constexpr uint32_t kKeysSteer = 4 | 8;

// Times and speeds are fx32 with 4096 to one unit, as these values' comments show: 28672 / 4096 =
// 7.0 s.
constexpr fx32 kRetryMoveTime = 245760;     // 60.0 s
constexpr fx32 kRetryStopTime = 40960;      // 10.0 s
constexpr fx32 kReminderTime = 28672;       // 7.0 s
constexpr fx32 kBrakeReminderTime = 16384;  // 4.0 s
constexpr fx32 kSteerRemarkTime = 20480;    // 5.0 s
constexpr fx32 kWallCooldownMove = 32768;   // 8.0 s
constexpr fx32 kWallCooldownSteer = 36864;  // 9.0 s
// Speeds compared with kartSpeed in the stopping exercise: above 10.0 arms the stop, and at or
// below 0.01 counts as stopped.
constexpr fx32 kArmSpeed = 40960;           // 10.0
constexpr fx32 kStoppedSpeed = 41;          // 0.01
constexpr fx32 kFinishDelay = 2048;         // 0.5 s
// The heading the kart is given when the race settings run the track in reverse.
constexpr fx32 kReversedHeading = 737280;   // 180.0 degrees
// The share of the track's cylinders hit at which an obstacle remark in the steering exercise adds
// the slow-down line.
constexpr double kManyCylinders = 0.6;

constexpr const char* kWelcome = "h_BN_WelcomeToDrivingSchool_5";
constexpr const char* kFirstMove = "h_BN_FirstLtsLrnHwTMvFrwrdAnIm_3";
constexpr const char* kHoldA = "h_BN_PressAndHldDwnThABttn_3";
constexpr const char* kHoldAToMove = "h_BN_PressAndHldDwnBttnTMkYrKr_3";
constexpr const char* kKeepFinger = "h_BN_KeepYrFngrOnThABttn_3";
constexpr const char* kTryAgainMove = "h_BN_TryThtAgnPrssAndHldDwnBtt_3";
constexpr const char* kAvoidObstacles = "h_BN_AvoidTObstaclesAYDrive_3";
constexpr const char* kSlowDown = "h_BN_SometimesItBttrTSlwWhnTry_3";
constexpr const char* kWall = "h_BN_UhOhTGtOfWllPrssThsArrwBt_3";
constexpr const char* kLineReached = "PET0426";
constexpr const char* kStopInstruction = "h_BN_NowLtsTryStppngPrssLftOrR_3";
constexpr const char* kLetsTryAgain = "h_BN_LetTryItAgain_3";
constexpr const char* kGetMoving = "h_BN_FirstGtYrKrtMvngAgn_3";
constexpr const char* kToStop = "h_BN_ToStpPrssAndHldDwnLOrRBtt_3";
constexpr const char* kNextSteering = "h_BN_YouDidItNextSteering_3";
constexpr const char* kSteerNow = "h_BN_NowPrssThArrwsOnThDPdTStr_3";
// The reminder of a player who accelerates without steering: the race
// modes' own steering hint, not the step's opening line.
constexpr const char* kSteerReminder = "h_BN_PressThArrwsOnThDPdTStr_3";
constexpr const char* kContinue = "h_BN_ContinueDrvngTFnshLnAvdOb_3";
constexpr const char* kCheer = "cheer";

}  // namespace

// The base's set-up result is returned unchanged. The lesson display is made only while
// mHudManager is null, so repeated calls keep the first one. It loads from the global scene's
// texture manager when there is one, else from the one passed in.
Boolean TutorialBasicDrivingRace::init(Scene* scene, TextureManager* textureManager) {
    const Boolean result = QZTutorial::init(scene, textureManager);
    if (mHudManager == nullptr) {
        auto* hud = new Hud_TutorialBasicDriving;
        hud->init(gScene != nullptr ? gScene->mTextureManager : textureManager);
        mHudManager = hud;
    }
    return result;
}

// Accepts every track object type.
bool TutorialBasicDrivingRace::filter(ETrackObjectType) { return true; }

// Once the lesson reaches STEP_FINISHED, the heads-up display is no longer drawn.
void TutorialBasicDrivingRace::renderHud() {
    if (mStep != STEP_FINISHED) Race::renderHud();
}

// The kart is placed at mRestartSection before that field is cleared to 0. The kart therefore
// returns to the last restart point, while later retries use section 0 until the ready stage or
// the finish line sets it again.
void TutorialBasicDrivingRace::reset() {
    QZRace::reset();
    resetCarPosition();
    if (mPlayerCar != nullptr) mPlayerCar->reset(mCarNum, 1, False);
    mRaceTime = 0;
    mStep = STEP_NONE;
    mHeldSequence = 0;
    mStepTime = mCueTimer = mSteerReminder = 0;
    mAcceleratorPressed = mBrakeHeld = mStopArmed = mSteered = 0;
    mRestartSection = 0;
    mLessonFinished = 0;
    mFinishDelay = 0;
    mWallCueCooldown = 0;
    if (mHudManager != nullptr) mHudManager->hideTutorialButton(-1);
}

// Returns early without a car or track position. Otherwise the kart goes to the start of
// mRestartSection, or, in reverse races, is turned round and placed at that section's far end
// (offset mLength).
void TutorialBasicDrivingRace::resetCarPosition() {
    if (mPlayerCar == nullptr || mPlayerCar->getTrackPosition() == nullptr) return;
    mPlayerCar->getTrackPosition()->reset();
    const TrackSection* section = gTrackInfo != nullptr ? gTrackInfo->getTrackSection(mRestartSection) : nullptr;
    const RaceSettings* settings =
        GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
    if (settings != nullptr && settings->mReverse) {
        mPlayerCar->mBehavior.mHeading = kReversedHeading;
        if (section != nullptr) mPlayerCar->setStartPosition(section, section->mLength, 0, True);
    } else {
        mPlayerCar->setStartPosition(section, 0, 0, True);
    }
}

void TutorialBasicDrivingRace::NotifyRaceReadyStageBegin() {
    // The restart point is the track's start section, or 0 without track info, and it is taken
    // before the base's ready stage and the first exercise begin.
    mRestartSection = gTrackInfo != nullptr ? gTrackInfo->getStartSectionIndex() : 0;
    QZRace::NotifyRaceReadyStageBegin();
    startForwordToturial();
}

void TutorialBasicDrivingRace::startForwordToturial() {
    // Voice lines already playing are stopped first so the welcome sequence starts alone. The
    // controls stay off until STEP_ACCELERATE_INSTRUCTION's held sequence ends.
    if (AudioDevice::sExists()) Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->stopAll();
    playSequence({kWelcome, kFirstMove}, true);
    setControlsOn(false);
    mStepTime = 0;
    mStep = STEP_WELCOME;
}

// ---- The frame ---------------------------------------------------------

void TutorialBasicDrivingRace::updateLogic(fx32 dt, Boolean controlsOn) {
    // The base frame runs first, then mStepTime grows by dt for whichever step is active; the
    // retry checks of the moving and stopping exercises read it.
    MultiPlayerRace::updateLogic(dt, controlsOn);
    mStepTime += dt;
    switch (mStep) {
        // Each instruction step waits for its held voice sequence to end before it shows the next
        // button and advances, so a step never moves on mid-sentence.
        case STEP_WELCOME:
            if (!heldSequenceFinished()) break;
            playSequence({kHoldA}, true);
            showButton(kButtonAccelerate);
            mStep = STEP_ACCELERATE_INSTRUCTION;
            break;
        case STEP_ACCELERATE_INSTRUCTION:
            if (!heldSequenceFinished()) break;
            // The timers restart here, so the 60 s retry and the 7 s reminder count from the
            // moment the player can drive.
            mStep = STEP_MOVE_FORWARD;
            mCueTimer = 0;
            mStepTime = 0;
            setControlsOn(true);
            break;
        case STEP_MOVE_FORWARD: updateMoveForwardTutorial(dt); break;
        // Entered from notifyTutorialFinish. After its line ends, the stop exercise starts with
        // the race clock and both timers at zero.
        case STEP_LINE_REACHED:
            if (!heldSequenceFinished()) break;
            playSequence({kStopInstruction}, true);
            showButton(kButtonBrake);
            mStep = STEP_STOP_INSTRUCTION;
            mRaceTime = mStepTime = mCueTimer = 0;
            break;
        case STEP_STOP_INSTRUCTION:
            if (!heldSequenceFinished()) break;
            mCueTimer = 0;
            mStep = STEP_STOP;
            mStepTime = 0;
            break;
        case STEP_STOP: updateStoppingTutorial(dt); break;
        // After the praise sequence, the steering exercise starts with the wall cooldown, both
        // timers and the race clock cleared.
        case STEP_PRAISE:
            if (!heldSequenceFinished()) break;
            mStep = STEP_STEER;
            mWallCueCooldown = mStepTime = mCueTimer = mRaceTime = 0;
            break;
        case STEP_STEER: updateSteeringTutorial(dt); break;
        // In the last step, mCueTimer becomes the clock that CheckRaceFinish compares with the
        // finish delay.
        case STEP_FINISHED: mCueTimer += dt; break;
        default: break;
    }
    // Runs after every step, so a button the player is already pressing is hidden in the same
    // frame that showed it.
    updateTutorialButtonShow(dt);
}

void TutorialBasicDrivingRace::updateTutorialButtonShow(fx32) {
    // Works only for a player controller with input enabled. Because of the else, the brake hint
    // is hidden only in frames when A is not held; the steering hint is checked on its own.
    const auto* controller =
        mPlayerCar != nullptr ? dynamic_cast<VORPlayerCarController*>(mPlayerCar->getController()) : nullptr;
    if (controller == nullptr || controller->mInputEnabled == 0) return;
    if (held(kKeyA)) hideButton(kButtonAccelerate);
    else if (held(kKeysBrake)) hideButton(kButtonBrake);
    if (held(kKeysSteer)) hideButton(kButtonSteer);
}

void TutorialBasicDrivingRace::updateMoveForwardTutorial(fx32 dt) {
    // After 60 s (245760) in the step without reaching the line, the kart goes back to the restart
    // section and the exercise starts over with A counted as not pressed.
    if (mStepTime >= kRetryMoveTime) {
        playSequence({kTryAgainMove}, false);
        showButton(kButtonAccelerate);
        mStepTime = mCueTimer = 0;
        resetCarPosition();
        mRaceTime = 0;
        mAcceleratorPressed = 0;
        return;
    }
    // Before the first press, a reminder is spoken every 7 s. The first frame A is held marks it
    // pressed and hides the button.
    if (mAcceleratorPressed == 0) {
        mCueTimer += dt;
        if (held(kKeyA)) {
            mAcceleratorPressed = 1;
            hideButton(kButtonAccelerate);
        }
        if (mCueTimer >= kReminderTime) {
            say(kHoldAToMove);
            mCueTimer = 0;
        }
    } else {
        // After the first press, letting go brings the hint back. mCueTimer is zeroed in every
        // frame A is held, so the 7 s reminder fires only after 7 s in a row without A.
        if (released(kKeyA)) {
            sayUnlessPlaying(kKeepFinger);
            showButton(kButtonAccelerate);
        }
        mCueTimer += dt;
        if (mCueTimer >= kReminderTime) {
            mCueTimer = 0;
            sayUnlessPlaying(kKeepFinger);
        }
        if (held(kKeyA)) mCueTimer = 0;
    }
    // The wall cooldown counts down to 0 and never below, both here and in the steering exercise.
    mWallCueCooldown = std::max<fx32>(mWallCueCooldown - dt, 0);
    if (mPlayerCar == nullptr) return;
    // An obstacle hit takes precedence over a border hit in the same frame. The wall line waits
    // until it is not already playing and the 8 s cooldown has run out, so scraping along a wall
    // gives at most one line every 8 s.
    if (mPlayerCar->mBehavior.IsCarCollideWithObstacle() != 0) {
        sayUnlessPlaying(kAvoidObstacles);
        showButton(kButtonSteer);
    } else if (mPlayerCar->mBehavior.hasCollidedWithBorder()) {
        if (!cuePlaying(kWall) && mWallCueCooldown == 0) {
            say(kWall);
            mWallCueCooldown = kWallCooldownMove;
        }
        showButton(kButtonSteer);
    }
}

// Acts only during the moving exercise, so later finish-line crossings leave the lesson alone. The
// kart's current section becomes the restart point for stopping retries, and the stop starts
// already armed.
void TutorialBasicDrivingRace::notifyTutorialFinish() {
    if (mStep != STEP_MOVE_FORWARD) return;
    mStep = STEP_LINE_REACHED;
    playSequence({kLineReached}, true);
    if (mPlayerCar != nullptr) mRestartSection = mPlayerCar->getTrackSectionIndex();
    mStopArmed = 1;
}

void TutorialBasicDrivingRace::updateStoppingTutorial(fx32 dt) {
    // After 10 s (40960) in the step, the kart returns to the restart section and must speed up
    // past 10.0 again before the stop is armed.
    if (mStepTime >= kRetryStopTime) {
        playSequence({kLetsTryAgain, kGetMoving}, true);
        showButton(kButtonAccelerate);
        resetCarPosition();
        mRaceTime = 0;
        mBrakeHeld = mStopArmed = 0;
        mCueTimer = mStepTime = 0;
        return;
    }
    if (mStopArmed == 0) {
        // Called for its effect: it clears mHeldSequence once the held sequence has ended, so the
        // check below holds back arming until the retry lines finish.
        heldSequenceFinished();
        mCueTimer += dt;
        if (mCueTimer > kReminderTime) {
            say(kHoldAToMove);
            showButton(kButtonAccelerate);
            mCueTimer = 0;
        }
        if (mHeldSequence != 0) return;
        // Example: at speed 40961 the stop arms and the brake line is said; at exactly 40960 it
        // does not.
        if (kartSpeed() > kArmSpeed) {
            mStopArmed = 1;
            say(kToStop);
            showButton(kButtonBrake);
        }
    }
    if (mStopArmed == 0) return;
    mCueTimer += dt;
    // Until the brake is first held, the brake line repeats every 4 s (16384) unless it is already
    // playing.
    if (mBrakeHeld == 0 && mCueTimer >= kBrakeReminderTime) {
        sayUnlessPlaying(kToStop);
        showButton(kButtonBrake);
        mCueTimer = 0;
    }
    if (held(kKeysBrake)) mBrakeHeld = 1;
    // The brake must have been held at some point in this attempt. The exercise passes when the
    // speed then falls to 41 (0.01) or less, even if the brake has since been released.
    if (mBrakeHeld != 0 && kartSpeed() <= kStoppedSpeed) {
        mStep = STEP_PRAISE;
        mRaceTime = 0;
        playSequence({kNextSteering, kGetMoving}, true);
        mAcceleratorPressed = 0;
    }
}

void TutorialBasicDrivingRace::updateSteeringTutorial(fx32 dt) {
    mWallCueCooldown = std::max<fx32>(mWallCueCooldown - dt, 0);
    // The previous timer value lets the continue line fire only on the frame where mCueTimer
    // crosses 5 s.
    const fx32 oldCueTimer = mCueTimer;
    mCueTimer += dt;
    // Until A is first held, this exercise only reminds every 7 s. The first press restarts
    // mCueTimer, and the 5 s continue line is measured from that moment.
    if (mAcceleratorPressed == 0) {
        if (held(kKeyA)) {
            mAcceleratorPressed = 1;
            say(kSteerNow);
            mCueTimer = 0;
            showButton(kButtonSteer);
        }
        if (mCueTimer >= kReminderTime) {
            say(kHoldAToMove);
            showButton(kButtonAccelerate);
            mSteerReminder = mCueTimer = 0;
        }
        return;
    }
    if (mPlayerCar != nullptr && mPlayerCar->mBehavior.IsCarCollideWithObstacle() != 0) {
        // Example: with 5 cylinders on the track and 3 hit, 3/5 = 0.6 reaches kManyCylinders, so
        // the slow-down line follows the obstacle line. With 2 hits the share is 0.4, and only the
        // obstacle line is said, unless it is already playing.
        if (cylinderHitShare() >= kManyCylinders) playSequence({kAvoidObstacles, kSlowDown}, false);
        else sayUnlessPlaying(kAvoidObstacles);
        showButton(kButtonSteer);
    } else if (mPlayerCar != nullptr && mPlayerCar->mBehavior.hasCollidedWithBorder()) {
        if (!cuePlaying(kWall) && mWallCueCooldown == 0) {
            say(kWall);
            mWallCueCooldown = kWallCooldownSteer;
        }
        mSteerReminder = 0;
        showButton(kButtonSteer);
    }
    // A release is answered only while no voice is playing.
    if (released(kKeyA) && !voicePlaying()) {
        say(kKeepFinger);
        showButton(kButtonAccelerate);
    }
    // The continue line needs steering to be seen before mCueTimer passes 5 s; once that frame has
    // gone by, the line is not said in this exercise.
    if (mSteered == 0) {
        if (held(kKeysSteer)) mSteered = 1;
    } else if (oldCueTimer < kSteerRemarkTime && mCueTimer >= kSteerRemarkTime) {
        say(kContinue);
    }
    // mSteerReminder counts only frames with A held and no steering, because the last statement
    // zeroes it otherwise; 7 s of such frames brings the steering reminder.
    mSteerReminder += dt;
    if (mSteerReminder >= kReminderTime) {
        say(kSteerReminder);
        showButton(kButtonSteer);
        mSteerReminder = 0;
    }
    if (!held(kKeyA) || held(kKeysSteer)) mSteerReminder = 0;
}

void TutorialBasicDrivingRace::CheckRaceFinish() {
    // The first call after a completed lap ends the lesson once: it sets the finished step, hides
    // the buttons, tells the car the race ended and plays a cheer.
    if (mLessonFinished == 0) {
        const CarOnTrack* position = mPlayerCar != nullptr ? mPlayerCar->getTrackPosition() : nullptr;
        if (position == nullptr || position->mLane.mLapCount == 0) return;
        mFinishDelay = kFinishDelay;
        mLessonFinished = 1;
        mStep = STEP_FINISHED;
        mCueTimer = 0;
        if (mHudManager != nullptr) mHudManager->hideTutorialButton(-1);
        mPlayerCar->notifyRaceEnded(-1);
        if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kCheer);
    }
    // The wait counts only once the held line has ended.
    if (mHeldSequence != 0 && !heldSequenceFinished()) mCueTimer = 0;
    // The race ends after 2048 (0.5 s) of mCueTimer past the end of the held line. For example, if
    // no line is held, mRaceOver is set once about 0.5 s of frames have passed.
    if (mCueTimer < mFinishDelay) return;
    // The badge is issued only if the record exists and does not hold it yet, so replaying the
    // lesson does not issue it a second time.
    if (BadgeRecord* badges = getRecord<BadgeRecord>()) {
        if (!badges->isBadgeIssued(static_cast<BadgeID>(kLessonBadge)))
            badges->issueBadge(static_cast<BadgeID>(kLessonBadge));
    }
    mRaceOver = True;
}

// ---- Helpers -----------------------------------------------------------

void TutorialBasicDrivingRace::playSequence(std::initializer_list<const char*> cues, bool hold) {
    // A held sequence replaces any earlier held id; sequences that are not held leave
    // mHeldSequence as it was.
    const int id = playLessonSequence(cues);
    if (hold) mHeldSequence = id;
}

// Clears the id once the sequence has ended, so callers that check mHeldSequence afterwards see 0.
bool TutorialBasicDrivingRace::heldSequenceFinished() {
    if (!lessonSequenceEnded(mHeldSequence)) return false;
    mHeldSequence = 0;
    return true;
}

// Both button helpers do nothing without a display.
void TutorialBasicDrivingRace::showButton(int b) {
    if (mHudManager != nullptr) mHudManager->showTutorialButton(b);
}

void TutorialBasicDrivingRace::hideButton(int b) {
    if (mHudManager != nullptr) mHudManager->hideTutorialButton(b);
}

// Returns 0 without a car, which counts as stopped and never arms the stop.
fx32 TutorialBasicDrivingRace::kartSpeed() const { return mPlayerCar != nullptr ? mPlayerCar->mBehavior.mSpeed : 0; }

double TutorialBasicDrivingRace::cylinderHitShare() const {
    // Counts the bounding cylinders among all track objects on each call; the kart's cylinder hit
    // count is divided by this number.
    int cylinders = 0;
    for (int i = 0; i < mTrackObjectManager.getTrackObjectNum(); ++i) {
        const TrackObject* object = mTrackObjectManager.getTrackObject(i);
        if (object != nullptr && object->getClass() == ECO_BoundingCylinder) ++cylinders;
    }
    // A track without cylinders gives 0, the short remark.
    if (cylinders == 0 || mPlayerCar == nullptr) return 0.0;
    return static_cast<double>(mPlayerCar->mCylinderHits) / static_cast<double>(cylinders);
}
