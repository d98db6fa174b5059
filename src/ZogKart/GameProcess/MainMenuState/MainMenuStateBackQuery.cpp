// The home key's question "return to the main menu?": when it may open, and
// its voice, button and close handlers.
#include <typeinfo>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuScene.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashScreen.h"

namespace {
const char kBackQueryText[] = "Are you sure you want to\nreturn to the main menu?";
}  // namespace

// The lowest main menu page of the stack is the top scene.
bool MainMenuState::mainMenuSceneOnTop() const {
    for (const SceneCue& cue : GetSceneStack())
        if (dynamic_cast<XGUI::MainMenuScene*>(cue.scene) != nullptr) return cue.scene == GetCurrentScene();
    return false;
}

// The page is asked first, so that it may stop its voice even when another
// rule refuses the question.
bool MainMenuState::CanPopBackMenu() {
    IScene* top = GetCurrentScene();
    if (top == nullptr) return false;
    if (auto* page = dynamic_cast<IReturnMainMenuQuery*>(top); page != nullptr && !page->CanPopupQuery()) return false;
    if (dynamic_cast<PopupMsg*>(top) != nullptr || dynamic_cast<XGUI::SplashScreen*>(top) != nullptr ||
        dynamic_cast<XGUI::MainMenuScene*>(top) != nullptr || dynamic_cast<XGUI::TrackPreviewScreen*>(top) != nullptr)
        return false;
    return true;
}

bool MainMenuState::InputMsgHandler(const InputMessage& msg) {
    if (msg.type != IMT_KEY_DOWN || msg.keys != BUTTON_PAUSE) return true;
    if (mainMenuSceneOnTop()) return true;
    if (!CanPopBackMenu()) return true;
    auto* popup = new PopupMsg(this);
    popup->Show(kBackQueryText, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
    popup->mShowEvent.add(new EventDelegate<MainMenuState, PopupMsgEventArgs>(this, &MainMenuState::BackQuery));
    popup->mButtonEvent.add(
        new EventDelegate<MainMenuState, PopupMsg::ButtonEventArgs>(this, &MainMenuState::OnCanClosePopup));
    popup->mCloseEvent.add(
        new EventDelegate<MainMenuState, PopupMsg::CloseEventArgs>(this, &MainMenuState::BackToMainMenu));
    return true;
}

void MainMenuState::BackQuery(PopupMsgEventArgs&) {
    mBackQueryVoice = AudioDevice::sInstance()->playAsSequence({VoiceBackQuery, "h_BN_Yes_1", "h_BN_OrNo_4"});
}

void MainMenuState::OnCanClosePopup(PopupMsg::ButtonEventArgs&) {}

// Yes leaves every page above the main menu page at the next frame.
void MainMenuState::BackToMainMenu(PopupMsg::CloseEventArgs& args) {
    if (args.button == PopupMsg::BTN_YES) {
        AudioDevice::sInstance()->PlaySoundCue("ui_cancel");
        Keep(1, nullptr);
    }
    AudioDevice::sInstance()->stopPlaySequence(mBackQueryVoice);
}
