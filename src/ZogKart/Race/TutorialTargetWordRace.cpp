// The build-a-word lesson's script.
#include "ZogKart/Race/TutorialTargetWordRace.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/UI/Hud_TargetWord.h"

namespace {

// Times are fx32 with 4096 to one second.
constexpr fx32 kPromptInterval = 61440;  // 15.0 s
constexpr fx32 kNextLetterTime = 4096;   // 1.0 s

}  // namespace

// Returns the base's result. The word game is made once with this race's type, and its curriculum
// starts only when it is made. The display is made once, from the global scene's textures when
// that scene exists.
Boolean TutorialTargetWordRace::init(Scene* scene, TextureManager* textureManager) {
    const Boolean result = QZTutorial::init(scene, textureManager);
    if (mGadgetManager == nullptr) {
        auto* game = new TargetWordManager(getRaceType());
        mGadgetManager = game;
        game->init();
        game->StartCurriculum();
    }
    if (mHudManager == nullptr) {
        auto* hud = new Hud_TargetWord;
        hud->init(gScene != nullptr ? gScene->mTextureManager : textureManager);
        mHudManager = hud;
    }
    return result;
}

// Accepts every track object type.
bool TutorialTargetWordRace::filter(ETrackObjectType) { return true; }

// Null when the game is absent or is not a TargetWordManager; every use checks for this.
TargetWordManager* TutorialTargetWordRace::words() const { return dynamic_cast<TargetWordManager*>(mGadgetManager); }

void TutorialTargetWordRace::NotifyRaceReadyStageBegin() {
    // The bubbles are set up and updated before the base's ready stage and the opening lines run.
    if (TargetWordManager* w = words()) {
        w->InitBubbleGroupTank();
        w->UpdateAllBubbles();
    }
    QZTutorial::NotifyRaceReadyStageBegin();
    mOpeningSequence = playLessonSequence({"h_BN_Lesson4BuildAWordRaces_5", "h_BN_SteerIntLttrBbblsTSpllWrd_3"});
    setControlsOn(false);
    mTimer = 0;
    mStep = STEP_OPENING;
}

void TutorialTargetWordRace::UpdateRaceGoStage(fx32 dt) {
    QZTutorial::UpdateRaceGoStage(dt);
    // The word game advances only in go-stage frames.
    if (mGadgetManager != nullptr) mGadgetManager->update(dt);
}

// Returns the id of the section after the kart's, or of the previous one in reverse races. Returns
// -1 when the kart, its section or that neighbour is missing.
int TutorialTargetWordRace::nextSection() const {
    const CarOnTrack* position = mPlayerCar != nullptr ? mPlayerCar->getTrackPosition() : nullptr;
    const TrackSection* here = position != nullptr ? position->mLane.mSection : nullptr;
    if (here == nullptr) return -1;
    const RaceSettings* settings =
        GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
    const TrackSection* next = settings != nullptr && settings->mReverse ? here->getPrev() : here->getNext();
    return next != nullptr ? next->mId : -1;
}

void TutorialTargetWordRace::updateLogic(fx32 dt, Boolean controls) {
    // The lesson's steps run first, and MultiPlayerRace::updateLogic is called last.
    TargetWordManager* w = words();
    switch (mStep) {
        case STEP_OPENING:
            if (!lessonSequenceEnded(mOpeningSequence)) break;
            setControlsOn(true);
            mStep = STEP_FIRST_LETTER;
            break;
        case STEP_FIRST_LETTER: {
            mTimer += dt;
            const int section = nextSection();
            // The drive-over prompt is said once, when the section ahead holds a bubble. The 15 s
            // reminder repeats on its own while no letter has been taken.
            if (mFirstPromptSaid == 0 && w != nullptr && section >= 0 && w->hasBubbleInTrackSection(section)) {
                mFirstPromptSaid = 1;
                say("h_BN_ALetterDriveOverIt_5");
            }
            if (mTimer >= kPromptInterval) {
                sayUnlessPlaying("h_BN_DriveOvrLttrBbblsTCmpltWr_3");
                mTimer = 0;
            }
            // A next-letter index above 0 means the first letter of the answer was collected.
            if (w != nullptr && w->getNextLetterIndexInAnswer() > 0) {
                mStep = STEP_LETTERS;
                mTimer = 0;
            }
            break;
        }
        case STEP_LETTERS: {
            const fx32 before = mTimer;
            mTimer += dt;
            // Said once, on the frame mTimer crosses 1 s. Example: with dt 1024 (0.25 s), the
            // timer goes from 4096 to 5120 and the line plays at 5120.
            if (before <= kNextLetterTime && mTimer > kNextLetterTime) say("h_BN_NowGetTheNextLetter_5");
            // Said once, when the second letter has been collected.
            if (mOneMoreSaid == 0 && w != nullptr && w->getNextLetterIndexInAnswer() > 1) {
                mOneMoreSaid = 1;
                say("h_BN_OneMore_5");
            }
            // Any completed word ends the letter step.
            if (w != nullptr && w->wordsCompleted() > 0) {
                mStep = STEP_WORD_DONE;
                mTimer = 0;
            }
            break;
        }
        case STEP_WORD_DONE: {
            const fx32 before = mTimer;
            mTimer += dt;
            // The same 1 s crossing as in the letter step: the closing pair plays once, and after
            // that the step does nothing.
            if (before <= kNextLetterTime && mTimer > kNextLetterTime)
                playLessonSequence({"h_BN_YouWllErnPwrUpEchTmYCmplt_3", "h_BN_NowLtsSHwQcklyYCnCrssFnsh_3"});
            break;
        }
        default: break;
    }
    MultiPlayerRace::updateLogic(dt, controls);
}

void TutorialTargetWordRace::CheckRaceFinish() {
    const CarOnTrack* position = mPlayerCar != nullptr ? mPlayerCar->getTrackPosition() : nullptr;
    // The lesson ends on the first completed lap, whatever the state of the word game.
    if (position == nullptr || position->mLane.mLapCount == 0) return;
    playLessonSequence({"h_BN_SuperThsCmpltsLssn4ChsNwL_3"});
    mRaceOver = True;
}
