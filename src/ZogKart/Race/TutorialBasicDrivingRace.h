// TutorialBasicDrivingRace: the driving-school lesson. A voice leads the
// player through moving forward (hold A) to the finish line, stopping (hold
// L or R) and steering (the side arrows) round the lap, with a blinking
// button hint, reminders after 7 s without the expected input, remarks on
// walls and obstacles, retries of exercises that take too long, and at the
// end of the lap a cheer, badge 8 and the end of the race.
#pragma once
#include <cstdint>

#include "ZogKart/Race/QZTutorial.h"

class TutorialBasicDrivingRace : public QZTutorial {
public:
    // The lesson's steps (see the lesson table): 0 before the ready stage,
    // 3 move forward, 6 stop, 8 steer, 9 finished.
    enum Step {
        STEP_NONE = 0,
        STEP_WELCOME = 1,
        STEP_ACCELERATE_INSTRUCTION = 2,
        STEP_MOVE_FORWARD = 3,
        STEP_LINE_REACHED = 4,
        STEP_STOP_INSTRUCTION = 5,
        STEP_STOP = 6,
        STEP_PRAISE = 7,
        STEP_STEER = 8,
        STEP_FINISHED = 9,
    };
    // The button hints of the display.
    static constexpr int kButtonAccelerate = 0, kButtonSteer = 3, kButtonBrake = 4;
    // The badge of a finished driving-school lesson.
    static constexpr int kLessonBadge = 8;

    TutorialBasicDrivingRace() = default;

    // The base's set-up; a first call makes the lesson's display.
    Boolean init(Scene* scene, TextureManager* textureManager) override;
    // The start section is where retries begin; then the ready stage and
    // the first exercise.
    void NotifyRaceReadyStageBegin() override;
    // Nothing in the last step.
    void renderHud() override;
    // The lesson back to its beginning: kart, clock and every lesson field.
    void reset() override;
    // The lap ends the lesson; then the race is over 0.5 s after the last
    // held voice line.
    void CheckRaceFinish() override;
    void updateLogic(fx32 dt, Boolean controlsOn) override;
    bool filter(ETrackObjectType type) override;
    // The finish line reached in the moving exercise.
    void notifyTutorialFinish() override;

    void resetCarPosition();
    void startForwordToturial();
    void updateMoveForwardTutorial(fx32 dt);
    void updateStoppingTutorial(fx32 dt);
    void updateSteeringTutorial(fx32 dt);
    void updateTutorialButtonShow(fx32 dt);

    int step() const { return mStep; }
    int restartSection() const { return mRestartSection; }
    bool lessonFinished() const { return mLessonFinished != 0; }
    // Whether the voice sequence the step waits for still plays.
    bool holdsSequence() const { return mHeldSequence != 0; }

private:
    // Plays the cues as one voice sequence; held, the step waits for it.
    void playSequence(std::initializer_list<const char*> cues, bool hold);
    // The held sequence has ended (or was never taken): forgets it.
    bool heldSequenceFinished();
    void showButton(int b);
    void hideButton(int b);
    fx32 kartSpeed() const;
    // The share of the track's cylinders the kart has hit, 0 without any.
    double cylinderHitShare() const;

    int32_t mStep = STEP_NONE;
    // The device's id of the held sequence; 0 when none.
    int mHeldSequence = 0;
    fx32 mStepTime = 0;
    fx32 mCueTimer = 0;
    fx32 mSteerReminder = 0;
    uint8_t mAcceleratorPressed = 0;
    uint8_t mBrakeHeld = 0;
    uint8_t mStopArmed = 0;
    uint8_t mSteered = 0;
    int32_t mRestartSection = 0;
    uint8_t mLessonFinished = 0;
    fx32 mFinishDelay = 0;
    fx32 mWallCueCooldown = 0;
};
