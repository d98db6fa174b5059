// The jellyfish lesson's script.
#include "ZogKart/Race/TutorialJellyFishRace.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"
#include "ZogKart/UI/Hud_JellyFish.h"

namespace {

// Input bits tested with held; the times are fx32 with 4096 to one second.
constexpr uint32_t kKeyAInTutorialJellyFishRace = 0x10;
constexpr uint32_t kKeyB = 0x20;
constexpr fx32 kReminderInterval = 40960;  // 10.0 s
constexpr fx32 kCheerDelay = 6144;         // 1.5 s
constexpr fx32 kFinishPromptDelay = 4096;  // 1.0 s

}  // namespace

// Returns the base's result. The jellyfish game and the display are each made only while their
// pointer is null; the display loads from the global scene's textures when that scene exists.
Boolean TutorialJellyFishRace::init(Scene* scene, TextureManager* textureManager) {
    const Boolean result = QZTutorial::init(scene, textureManager);
    if (mGadgetManager == nullptr) {
        mGadgetManager = new JellyFishGadgetManager;
        mGadgetManager->init();
    }
    if (mHudManager == nullptr) {
        auto* hud = new Hud_JellyFish;
        hud->init(gScene != nullptr ? gScene->mTextureManager : textureManager);
        mHudManager = hud;
    }
    return result;
}

// Accepts every track object type.
bool TutorialJellyFishRace::filter(ETrackObjectType) { return true; }

// Null when the game is absent or of another type; CheckRaceFinish then treats the target as not
// reached.
JellyFishGadgetManager* TutorialJellyFishRace::game() const {
    return dynamic_cast<JellyFishGadgetManager*>(mGadgetManager);
}

int TutorialJellyFishRace::rightAnswers() const {
    return mPlayerCar != nullptr ? mPlayerCar->getJellyFishRightAnswerNum() : 0;
}

int TutorialJellyFishRace::playerLap() const {
    const CarOnTrack* position = mPlayerCar != nullptr ? mPlayerCar->getTrackPosition() : nullptr;
    return position != nullptr ? position->mLane.mLapCount : 0;
}

void TutorialJellyFishRace::NotifyRaceReadyStageBegin() {
    QZTutorial::NotifyRaceReadyStageBegin();
    // The id is kept so STEP_OPENING can wait for the whole sequence before turning the controls
    // on.
    mOpeningSequence = playLessonSequence({"h_BN_Lesson6VerozuviradiRaces_5", "h_BN_InThsRcsWnnrWllBFrstRcrTC_5",
                                           "h_BN_LetsTryIt_5", "h_BN_DriveClsEnghTJllyfshTGtIt_3"});
    mStep = STEP_OPENING;
    setControlsOn(false);
}

void TutorialJellyFishRace::updateLogic(fx32 dt, Boolean controls) {
    MultiPlayerRace::updateLogic(dt, controls);
    switch (mStep) {
        case STEP_OPENING:
            if (!lessonSequenceEnded(mOpeningSequence)) break;
            mStep = STEP_CATCHING;
            mTimer = 0;
            setControlsOn(true);
            break;
        case STEP_CATCHING:
            // The hold-A reminder repeats every 10 s, but only until A has been held once.
            mTimer += dt;
            if (held(kKeyAInTutorialJellyFishRace)) mAHeldSeen = 1;
            if (mAHeldSeen == 0 && mTimer >= kReminderInterval) {
                say("h_BN_MakeSrTPrssAndHldDwnBttnT_3");
                mTimer = 0;
            }
            // A B press moves on and stores the current right-answer count, so the next step waits
            // for one answer more than this.
            if (held(kKeyB)) {
                mStep = STEP_FIRST_RIGHT;
                mRightAnswers = rightAnswers();
                playLessonSequence({"h_BN_LetsTryAnotherOne_3", "h_BN_CollectJllyfshWthAnUpprcs_5"}, kCheerDelay);
            }
            // Said once, on the first frame the player's car carries a jellyfish, and it restarts
            // the reminder timer.
            if (mPressBSaid == 0 && mPlayerCar != nullptr && mPlayerCar->mJellyFish != nullptr) {
                mPressBSaid = 1;
                say("h_BN_NowPrssThBBttnTCtchIt_3");
                mTimer = 0;
            }
            break;
        case STEP_FIRST_RIGHT:
            // Example: with 2 right answers stored, the third one moves to STEP_KEEP_GOING, where
            // nothing more is checked.
            if (rightAnswers() > mRightAnswers) {
                playLessonSequence({"h_BN_YesUppercase_1", "h_BN_KeepGngUntlYHvCllctdTnJll_5"}, kCheerDelay);
                mStep = STEP_KEEP_GOING;
            }
            break;
        default: break;
    }
}

void TutorialJellyFishRace::CheckRaceFinish() {
    const JellyFishGadgetManager* g = game();
    const bool reached = g != nullptr && rightAnswers() >= g->getRightNumberToWin();
    // The finish prompt plays once, on the first call where the right answers reach the game's
    // number to win.
    if (reached && mFinishPromptSaid == 0) {
        mFinishPromptSaid = 1;
        playLessonSequence({"h_BN_NowLtsSHwQcklyYCnCrssFnsh_3"}, kFinishPromptDelay);
    }
    const int lap = playerLap();
    // mLastLap is updated on every call that does not end the race, so the race ends at the next
    // lap increase after the target is reached. Example: reached during lap 1, ended when the lap
    // count becomes 2. The closing line plays only the first time.
    if (lap > mLastLap && reached) {
        if (!mRaceOver) playLessonSequence({"h_BN_SuperThsCmpltsLssn6ChsNwL_3"});
        mRaceOver = True;
    } else {
        mLastLap = lap;
    }
}
