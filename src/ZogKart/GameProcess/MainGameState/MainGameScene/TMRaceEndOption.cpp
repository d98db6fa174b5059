// The tournament's two-option page: the question, the voiced pair of
// buttons and the two choices.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"

namespace XGUI {

namespace {

// Null when no audio device exists, so every caller here checks the pointer before playing or
// stopping a cue.
AudioDevice* deviceInTMRaceEndOption() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// Does nothing without a device or for an empty cue name, so an option with no voice stays quiet.
void playVoice(AudioDevice* audio, const char* cue) {
    if (audio != nullptr && cue[0] != '\0') audio->PlaySoundCue(cue);
}

}  // namespace

TMRaceEndOption::TMRaceEndOption(GameState* owner) : BaseMenu(kPageFile, owner) {}

void TMRaceEndOption::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    AudioDevice* audio = deviceInTMRaceEndOption();
    // The question's sequence id is kept so InputMsgHandler can swallow keys until it ends; -1
    // without a device.
    mIntroSequence = audio != nullptr ? audio->playAsSequence({kQuestionCue}) : -1;
    mFocusedOption = 0;
    mChosen = false;
}

// Stops the old option's voice, then picks the option opposite the control it is given: the first
// button gives option 1, the second gives option 0, and any other control leaves mFocusedOption
// unchanged. The up flag is not read.
void TMRaceEndOption::PlaySound(const UIControl* focused, bool) {
    AudioDevice* audio = deviceInTMRaceEndOption();
    if (audio != nullptr && mFocusedOption >= 0 && CONTROL_VOICE[mFocusedOption][0] != '\0')
        audio->StopSoundCueImmediately(CONTROL_VOICE[mFocusedOption]);
    if (focused != nullptr && focused->IsName(CONTROL_NAME[0])) mFocusedOption = 1;
    else if (focused != nullptr && focused->IsName(CONTROL_NAME[1])) mFocusedOption = 0;
    if (mFocusedOption >= 0) playVoice(audio, CONTROL_VOICE[mFocusedOption]);
}

bool TMRaceEndOption::InputMsgHandler(const InputMessage& msg) {
    AudioDevice* audio = deviceInTMRaceEndOption();
    // Returns before BaseMenu sees the message, so no key moves focus or chooses while the
    // question is spoken.
    if (audio != nullptr && audio->isSequencePlaying(mIntroSequence)) return true;
    if (msg.type == IMT_KEY_DOWN) {
        // Focus is read before the message reaches BaseMenu::InputMsgHandler below.
        const UIControl* focused = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
        if (msg.keys == BUTTON_DOWN) PlaySound(focused, false);
        else if (msg.keys == BUTTON_UP) PlaySound(focused, true);
        else if (msg.keys == BUTTON_A) OnOK(focused);
    }
    return BaseMenu::InputMsgHandler(msg);
}

// A choice acts once per visit; an OK on any other control only sounds.
void TMRaceEndOption::OnOK(const UIControl* chosen) {
    // mChosen is cleared only in EnterScene, so after a choice further OKs do nothing, not even
    // the cue.
    if (mChosen) return;
    if (chosen != nullptr && chosen->IsName(CONTROL_NAME[0])) {
        mChosen = true;
        GameManager* manager = GameStateSlots::Manager();
        MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
        // mChosen is set even when the manager or the state is missing, so the launch is not tried
        // again.
        if (manager != nullptr && game != nullptr) manager->LaunchGameState(game);
    } else if (chosen != nullptr && chosen->IsName(CONTROL_NAME[1])) {
        mChosen = true;
        FrontEndReturn::Return(0);
    }
    UIPlayCue("h_SX_ItemSelectedSfx_6");
}

}  // namespace XGUI
