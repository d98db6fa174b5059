// The jellyfish tutorial overlay's script and keys.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialJellyFishScene.h"

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameState.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialOverlayRace.h"
#include "ZogKart/UI/HudManager.h"

namespace {

// Passing -1 to hideTutorialButton hides whichever button picture is showing.
constexpr int kHideAny = -1;

// This is null without a race scene or without a player car in its race.
Car* playerKart() {
    Race* race = TutorialOverlayRace::race();
    return race != nullptr ? race->mPlayerCar : nullptr;
}

}  // namespace

void TutorialJellyFishScene::setTutorialType(TutorialRecord::TutorialID type) {
    // No other tutorial type has a prompt here, because Update picks between exactly these two.
    QZK_ASSERT(type == TutorialRecord::tiJellyFishCA || type == TutorialRecord::tiJellyFishWA);
    mTutorialType = type;
}

int TutorialJellyFishScene::playLine(const std::string& cue, fx32 startDelay) {
    // Without an audio device the id is 0, and lineEnded reports every line as ended. The script
    // then runs through without sound.
    if (!AudioDevice::sExists()) return 0;
    // The delay is a raw fx32 value, so kQuestionDelay 2048 is half of 4096, which is 0.5 s.
    auto* sequence = new PlaySequence(Fixed::fromRaw(startDelay));
    sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    return Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->playVoiceSequence(sequence);
}

// By id: the device may have freed the sequence already (an unknown id has
// ended), for instance while the pause menu covered the overlay.
bool TutorialJellyFishScene::lineEnded(int id) {
    return !AudioDevice::sExists() || !AudioDevice::sInstance()->isSequencePlaying(id);
}

void TutorialJellyFishScene::startTutorial() {
    if (AudioDevice::sExists()) {
        // Earlier queued sequences and voice-over lines are stopped so the question does not
        // overlap them.
        AudioDevice::sInstance()->stopAllSequence();
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->stopAll();
    }
    mStep = STEP_QUESTION;
    mSequenceId = playLine(mQuestionCue, kQuestionDelay);
}

void TutorialJellyFishScene::EnterScene(RDataStreamShell&) {
    // The same object can be shown again, so each entry resets its once-per-showing state.
    mClosed = false;
    mPausing = false;
    mTimer = 0;
    if (HudManager* hud = TutorialOverlayRace::hud()) {
        hud->PauseSecondaryPowerupTutorial();
        // Any leftover button picture is hidden. The prompt step shows the right one later.
        hud->hideTutorialButton(kHideAny);
    }
    startTutorial();
}

void TutorialJellyFishScene::ExitScene() {
    HudManager* hud = TutorialOverlayRace::hud();
    if (hud != nullptr) hud->hideTutorialButton(kHideAny);
    // The tutorial is recorded as played however the overlay closed, whether by timer or by an
    // answer key.
    if (TutorialRecord* record = getRecord<TutorialRecord>()) record->setPlayed(mTutorialType);
    if (hud != nullptr) hud->ResumeSecondaryPowerupTutorial();
}

bool TutorialJellyFishScene::close() {
    // Both Update and InputMsgHandler can close the overlay. The flag makes only the first call
    // pop the scene.
    if (mClosed) return false;
    mClosed = true;
    if (mOwner != nullptr) mOwner->PopScene(nullptr);
    return true;
}

bool TutorialJellyFishScene::Update(Fixed step) {
    HudManager* hud = TutorialOverlayRace::hud();
    // The question leads to a prompt chosen by type. tiJellyFishCA plays the keep line and shows
    // kButtonB (1); the other type shows kButtonShoulders (4).
    if (mStep == STEP_QUESTION && lineEnded(mSequenceId)) {
        const bool keep = mTutorialType == TutorialRecord::tiJellyFishCA;
        mStep = STEP_PROMPT;
        mSequenceId = playLine(keep ? kPromptKeep : kPromptLetGo, 0);
        if (hud != nullptr) hud->showTutorialButton(keep ? kButtonB : kButtonShoulders);
    } else if (mStep == STEP_PROMPT && lineEnded(mSequenceId)) {
        mStep = STEP_CLOSING;
        mTimer = 0;
    } else if (mStep == STEP_CLOSING && !mClosed) {
        // The timer sums raw fx32 steps. With steps of 68 it reaches 4148 after 61 updates, which
        // passes kClosingTime 4096 (1.0 s).
        mTimer += step.raw();
        // The button is hidden only when this call really closed the overlay.
        if (mTimer >= kClosingTime && close() && hud != nullptr) hud->hideTutorialButton(kHideAny);
    }
    // The display keeps updating every frame, even after the overlay has closed.
    if (hud != nullptr) hud->update(step.raw());
    return true;
}

bool TutorialJellyFishScene::InputMsgHandler(const InputMessage& msg) {
    // After closing or while the pause menu is open, keys are still swallowed but do nothing.
    if (msg.type != IMT_KEY_DOWN || mClosed || mPausing) return true;
    if (msg.keys & (BUTTON_B | BUTTON_SHOULDER_L | BUTTON_SHOULDER_R)) {
        // When B and a shoulder button come together, the B bit wins and the answer is kept.
        const bool keep = (msg.keys & BUTTON_B) != 0;
        // The overlay closes before the kart is checked, so it goes even when there is no
        // jellyfish to answer.
        close();
        Car* kart = playerKart();
        if (kart == nullptr || !kart->canAnswerJellyFish()) {
            TRACE("TutorialJellyFishScene: the player's kart holds no jellyfish to answer");
            return true;
        }
        if (keep) kart->doAnswerJellyFish();
        else kart->rejectJellyFish();
        return true;
    }
    // mPausing is true only when the menu was really pushed. ResumeScene clears it again.
    if (msg.keys & BUTTON_PAUSE) mPausing = TutorialOverlayRace::openPauseMenu(mOwner);
    return true;
}
