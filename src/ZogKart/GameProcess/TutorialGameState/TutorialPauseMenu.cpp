// The lesson's pause menu: its choices and the answers to its questions.
#include "ZogKart/GameProcess/TutorialGameState/TutorialPauseMenu.h"

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"

namespace {

// Runs only when the audio device exists.
void stopAllAudio() {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopAll();
}

}  // namespace

TutorialPauseMenu::TutorialPauseMenu(GameState* owner) : InGameMenu(owner) { mPageFile = "menu_in_game_menu.xml"; }

// The tutorial scene's pause handler sets mHudHidden to 1 before pushing this menu. This clears it
// again before popping. gScene or its race may be null once the world is gone, and then only the
// pop happens.
void TutorialPauseMenu::onCancel() {
    if (gScene != nullptr && gScene->getRace() != nullptr) gScene->getRace()->mHudHidden = 0;
    mOwner->PopScene(nullptr);
}

// Buttons are matched by control name; a null control and unmatched names do nothing. Restart and
// quit do not act at once: they open a yes/no popup whose close handler does the work. Controls
// pushes the state's own scene 2 over this menu.
void TutorialPauseMenu::OnOK(const XGUI::UIControl* control) {
    if (control == nullptr) return;
    if (control->IsName("Pause_returntogame")) {
        onCancel();
    } else if (control->IsName("Pause_restartrace")) {
        ask("Do you want to restart?", &TutorialPauseMenu::OnRestartShow, &TutorialPauseMenu::OnRestartClose);
    } else if (control->IsName("Pause_controls")) {
        mOwner->PushScene(TutorialGameState::TGS_CONTROLS, RA_NONE, nullptr, nullptr);
    } else if (control->IsName("Pause_quitgame")) {
        ask("Are you sure you want to quit?", &TutorialPauseMenu::OnQuitShow, &TutorialPauseMenu::OnQuitClose);
    }
}

// Both delegates bind this menu with the given member pointers. Opening the popup fires onShow,
// which starts the voice prompt. Closing it fires onClose with the button pressed.
void TutorialPauseMenu::ask(const char* text, ShowMethod onShow, CloseMethod onClose) {
    auto* popup = new PopupMsg(mOwner);
    popup->mShowEvent.add(new EventDelegate<TutorialPauseMenu, PopupMsgEventArgs>(this, onShow));
    popup->mCloseEvent.add(new EventDelegate<TutorialPauseMenu, PopupMsg::CloseEventArgs>(this, onClose));
    popup->Show(text, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
}

// The sequence id is kept so the close handler can stop the prompt with stopVoiceSequence.
void TutorialPauseMenu::OnRestartShow(PopupMsgEventArgs&) {
    mVoiceSequenceId = playSequence({VoiceRestartConfirm, VoiceYes, VoiceOrNo});
}

void TutorialPauseMenu::OnQuitShow(PopupMsgEventArgs&) {
    mVoiceSequenceId = playSequence({VoiceQuitConfirm, VoiceYes, VoiceOrNo});
}

// On yes, the menu is popped first so the lesson scene is back on top, and then the lesson
// restarts. mOwner is a GameState*, so the cast decides whether a tutorial scene exists; for any
// other state only the audio stop runs. The voice prompt is stopped on either answer.
void TutorialPauseMenu::OnRestartClose(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        mOwner->PopScene(nullptr);
        auto* state = dynamic_cast<TutorialGameState*>(mOwner);
        if (state != nullptr && state->GetTutorialScene() != nullptr) state->GetTutorialScene()->restart();
        stopAllAudio();
    }
    stopVoiceSequence();
}

// On yes, control goes back to the front end and all audio stops; on no, only the voice prompt
// stops.
void TutorialPauseMenu::OnQuitClose(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        FrontEndReturn::Return(0);
        stopAllAudio();
    }
    stopVoiceSequence();
}
