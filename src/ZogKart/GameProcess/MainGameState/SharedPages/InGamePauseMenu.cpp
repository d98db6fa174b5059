// The race's pause menu: its choices and the answers to its questions.
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"

// These cues are queued as one sequence by the popup's show handlers below.
const char* const VoiceRestartConfirm = "h_BN_AreYSrYWntTRstrtThRc_4";
const char* const VoiceQuitConfirm = "h_BN_AreYouSureYouWantToQuit_4";
const char* const VoiceYes = "h_BN_Yes_1";
const char* const VoiceOrNo = "h_BN_OrNo_4";

namespace {

// Without an audio device there is nothing to stop, so the call is skipped.
void stopAllAudio() {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopAll();
}

}  // namespace

InGamePauseMenu::InGamePauseMenu(GameState* owner) : InGameMenu(owner) { mPageFile = "menu_in_game_menu.xml"; }

void InGamePauseMenu::onCancel() {
    // Clearing mHudHidden shows the race's heads-up display again before the menu is popped; with
    // no scene or race only the pop happens.
    if (gScene != nullptr && gScene->getRace() != nullptr) gScene->getRace()->mHudHidden = 0;
    mOwner->PopScene(nullptr);
}

void InGamePauseMenu::OnOK(const XGUI::UIControl* control) {
    // Null comes from no focused control, and any control whose name matches none of the four
    // falls through without effect.
    if (control == nullptr) return;
    if (control->IsName("Pause_returntogame")) {
        onCancel();
    } else if (control->IsName("Pause_restartrace")) {
        ask("Are you sure you want to\nrestart the race?", &InGamePauseMenu::OnRestartShow,
            &InGamePauseMenu::OnRestartClose);
    } else if (control->IsName("Pause_controls")) {
        // The controls page goes on top of this menu; when it closes, ResumeScene lets the menu
        // act again.
        mOwner->PushScene(kControlsScene, RA_NONE, nullptr, nullptr);
    } else if (control->IsName("Pause_quitgame")) {
        ask("Are you sure you want to quit?", &InGamePauseMenu::OnQuitShow, &InGamePauseMenu::OnQuitConfirmClose);
    }
}

void InGamePauseMenu::ask(const char* text, ShowMethod onShow, CloseMethod onClose) {
    auto* popup = new PopupMsg(mOwner);
    popup->mShowEvent.add(new EventDelegate<InGamePauseMenu, PopupMsgEventArgs>(this, onShow));
    popup->mCloseEvent.add(new EventDelegate<InGamePauseMenu, PopupMsg::CloseEventArgs>(this, onClose));
    // RA_UPDATE_RENDER keeps the pause menu updated and drawn under the popup while the question
    // is open.
    popup->Show(text, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
}

void InGamePauseMenu::OnRestartShow(PopupMsgEventArgs&) {
    mVoiceSequenceId = playSequence({VoiceRestartConfirm, VoiceYes, VoiceOrNo});
}

void InGamePauseMenu::OnQuitShow(PopupMsgEventArgs&) {
    mVoiceSequenceId = playSequence({VoiceQuitConfirm, VoiceYes, VoiceOrNo});
}

// Either answer stops the spoken question; only yes runs the restart.
void InGamePauseMenu::OnRestartClose(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        ActivityExit(0, static_cast<ActivityExitReason>(kExitReason));
        mOwner->PopScene(nullptr);
        // Over the staging light or a tutorial, that scene is popped as well, so the race scene is
        // left on top before it restarts.
        if (mOpenedFrom == kOverStagingLight || mOpenedFrom == kOverTutorial) mOwner->PopScene(nullptr);
        if (IMainGameScene* race = raceScene()) race->RestartRace();
        stopAllAudio();
    }
    stopVoiceSequence();
}

void InGamePauseMenu::OnQuitConfirmClose(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        ActivityExit(0, static_cast<ActivityExitReason>(kExitReason));
        // Return scene 0 asks the front end to open on its main menu page; without a registered
        // target the request does nothing.
        FrontEndReturn::Return(0);
        stopAllAudio();
    }
    stopVoiceSequence();
}

IMainGameScene* InGamePauseMenu::raceScene() const {
    // The stack is walked in its own order and the first scene that is an IMainGameScene is
    // returned; null when none is found.
    for (const SceneCue& cue : mOwner->GetSceneStack())
        if (auto* race = dynamic_cast<IMainGameScene*>(cue.scene)) return race;
    return nullptr;
}
