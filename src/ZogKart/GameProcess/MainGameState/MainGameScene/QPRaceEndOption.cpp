// The quick race's end options: the question, the voiced ring of buttons
// and the three choices.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"

#include "General/Audio/AudioDevice.h"
#include "General/Base/Sys.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"

namespace XGUI {

namespace {

AudioDevice* device() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

int optionOf(const UIControl* control) {
    for (int i = 0; control != nullptr && i < QPRaceEndOption::kOptionNum; ++i)
        if (control->IsName(QPRaceEndOption::CONTROL_NAME[i])) return i;
    return -1;
}

}  // namespace

QPRaceEndOption::QPRaceEndOption(GameState* owner) : BaseMenu(kPageFile, owner) {}

void QPRaceEndOption::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    AudioDevice* audio = device();
    mIntroSequence = audio != nullptr ? audio->playAsSequence({kQuestionCue, CONTROL_VOICE[0]}) : -1;
    mFocusedOption = 0;
    mChosen = false;
}

bool QPRaceEndOption::introPlaying() const {
    AudioDevice* audio = device();
    return audio != nullptr && audio->isSequencePlaying(mIntroSequence);
}

// The ring: down goes _01, _02, _03, _01; up the other way.
void QPRaceEndOption::PlaySound(const UIControl* focused, bool up) {
    AudioDevice* audio = device();
    if (audio != nullptr && mFocusedOption >= 0 && mFocusedOption < kOptionNum)
        audio->StopSoundCueImmediately(CONTROL_VOICE[mFocusedOption]);
    const int at = optionOf(focused);
    if (at >= 0) mFocusedOption = (at + (up ? kOptionNum - 1 : 1)) % kOptionNum;
    if (audio == nullptr || mFocusedOption < 0 || mFocusedOption >= kOptionNum) return;
    audio->PlaySoundCue(CONTROL_VOICE[mFocusedOption]);
    audio->PlaySoundCue("ui_move_1");
}

bool QPRaceEndOption::InputMsgHandler(const InputMessage& msg) {
    if (introPlaying()) return true;
    if (msg.type == IMT_KEY_DOWN) {
        const UIControl* focused = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
        if (msg.keys == BUTTON_DOWN) PlaySound(focused, false);
        else if (msg.keys == BUTTON_UP) PlaySound(focused, true);
        else if (msg.keys == BUTTON_A) OnOK(focused);
    }
    return BaseMenu::InputMsgHandler(msg);
}

void QPRaceEndOption::EventHandler(unsigned int event, UIControl* control, void*) {
    if (introPlaying() || event != kUIEventClicked) return;
    OnOK(control);
}

// A choice acts once per visit (an A and a click in the same frame must not
// pop six scenes); an OK on any other control only sounds and holds, and
// leaves the real choice to come.
void QPRaceEndOption::OnOK(const UIControl* chosen) {
    if (mChosen) return;
    const int option = optionOf(chosen);
    if (option >= 0) mChosen = true;
    switch (option) {
        case 0: FrontEndReturn::GoNextTrack(); break;
        case 1:
            if (auto* state = dynamic_cast<MainGameState*>(mOwner)) {
                for (int i = 0; i < kRaceAgainPops; ++i) state->PopScene(nullptr);
                if (auto* race = dynamic_cast<IMainGameScene*>(state->GetStaticScene(EMGS_MAIN_GAME)))
                    race->RestartRace();
            }
            break;
        case 2: FrontEndReturn::Return(0); break;
        default: break;
    }
    UIPlayCue("ui_select");
    sys::sleep(kChoiceHoldMs);
}

}  // namespace XGUI
