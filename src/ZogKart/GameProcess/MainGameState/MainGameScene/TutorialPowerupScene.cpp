// The power-up tutorial overlay: its line, button picture and hand-over.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialPowerupScene.h"

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialOverlayRace.h"
#include "ZogKart/UI/HudManager.h"

namespace {

// Hides whichever button picture shows.
constexpr int kHideAny = -1;

}  // namespace

void TutorialPowerupScene::EnterScene(RDataStreamShell&) {
    mClosed = false;
    mSequenceId = 0;
    mHud = TutorialOverlayRace::hud();
    if (mHud != nullptr) mHud->showTutorialButton(kButtonB);
    mAudio = AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr;
    if (mAudio == nullptr) return;
    mAudio->stopAllSequence();
    // Without the cue there is no line to wait for: the first update ends.
    if (mAudio->getSoundCue(VoicePowerupTutorial) == nullptr) return;
    auto* sequence = new PlaySequence(Fixed());
    sequence->mPlayNodes.emplace_back(VoicePowerupTutorial, Fixed(), true, false);
    mSequenceId = mAudio->addPlaySequence(sequence);
}

void TutorialPowerupScene::ExitScene() {
    // However the overlay went, the tutorial was shown.
    InGameTutorial::PowerupTutorial::SetTutorialPlayed();
    mAudio = nullptr;
    mHud = nullptr;
}

bool TutorialPowerupScene::Update(Fixed step) {
    const bool playing = mAudio != nullptr && mAudio->isSequencePlaying(mSequenceId);
    if (!playing && !mClosed) {
        mClosed = true;
        if (mHud != nullptr) {
            mHud->hideTutorialButton(kHideAny);
            mHud->ActiveSecondaryPowerupTutorial();
        }
        if (mOwner != nullptr) mOwner->PopScene(nullptr);
    }
    if (mHud != nullptr) mHud->update(step.raw());
    return true;
}
