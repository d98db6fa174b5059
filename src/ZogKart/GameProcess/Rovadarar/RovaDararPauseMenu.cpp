// The garage pause page's choices and the answers to its questions.
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"

#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace XGUI {

namespace {
// Stops every sound only when an audio device exists.
void stopAllAudio() {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->stopAll();
}
// The scene index handed to FrontEndReturn::Return on a quit.
const int32_t kMainMenuScene = 0;
}  // namespace

RovaDararPauseMenu::RovaDararPauseMenu(GameState* owner) : InGameMenu(owner) { mPageFile = kPageFile; }

void RovaDararPauseMenu::OnOK(const UIControl* control) {
    if (control == nullptr) return;
    if (control->IsName("Pause_returntogame")) {
        // Pops this pause page, uncovering the round.
        mOwner->PopScene(nullptr);
    } else if (control->IsName("Pause_restartrace")) {
        ask(kRestartText, &RovaDararPauseMenu::OnRestartShow, &RovaDararPauseMenu::OnRestartClose);
    } else if (control->IsName("Pause_controls")) {
        // The controls page goes on top of the pause page.
        mOwner->PushScene(ERS_CONTROLS, RA_NONE, nullptr, nullptr);
    } else if (control->IsName("Pause_quitgame")) {
        ask(kQuitText, &RovaDararPauseMenu::OnQuitShow, &RovaDararPauseMenu::OnQuitClose);
    }
}

// Both handlers are bound to this menu, and the popup asks yes or no.
void RovaDararPauseMenu::ask(const char* text, ShowMethod onShow, CloseMethod onClose) {
    auto* popup = new PopupMsg(mOwner);
    popup->mShowEvent.add(new EventDelegate<RovaDararPauseMenu, PopupMsgEventArgs>(this, onShow));
    popup->mCloseEvent.add(new EventDelegate<RovaDararPauseMenu, PopupMsg::CloseEventArgs>(this, onClose));
    popup->Show(text, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
}

void RovaDararPauseMenu::OnRestartShow(PopupMsgEventArgs&) {
    // The sequence id is kept so that stopVoiceSequence can cut the question off when the popup
    // closes.
    mVoiceSequenceId = playSequence({VoiceRestartConfirm, VoiceYes, VoiceOrNo});
}

void RovaDararPauseMenu::OnQuitShow(PopupMsgEventArgs&) {
    mVoiceSequenceId = playSequence({VoiceQuitConfirm, VoiceYes, VoiceOrNo});
}

// Yes: the pause page goes and the paused round starts again.
void RovaDararPauseMenu::OnRestartClose(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        // The pause page is popped before the restart, and only the round named by the recorded
        // origin restarts; with no origin, or an owner that is not a RovadararState, yes just
        // closes the pause.
        mOwner->PopScene(nullptr);
        stopAllAudio();
        auto* state = dynamic_cast<RovadararState*>(mOwner);
        if (state != nullptr && mOpenedFrom == ORIGIN_GARAGE_ROUND) {
            if (auto* round = dynamic_cast<RovadararGadget*>(state->GetScene(ERS_GARAGE_ROUND))) round->Restart();
        } else if (state != nullptr && mOpenedFrom == ORIGIN_BONUS_ROUND) {
            if (auto* bonus = dynamic_cast<RovadararBonusScene*>(state->GetScene(ERS_BONUS_ROUND))) bonus->Restart();
        }
    }
    // Runs on both answers, stopping the spoken question.
    stopVoiceSequence();
}

// Yes: the main menu, with the quit as the activity's exit reason.
void RovaDararPauseMenu::OnQuitClose(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        FrontEndReturn::Return(kMainMenuScene);
        // The reason is written only when the services give a place for it.
        if (int* reason = GetGameServices().activityExitReason) *reason = kQuitExitReason;
        stopAllAudio();
    }
    stopVoiceSequence();
}

}  // namespace XGUI
