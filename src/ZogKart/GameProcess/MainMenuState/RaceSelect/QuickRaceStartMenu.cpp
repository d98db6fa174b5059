// The quick race start page: start, back and the pause page.
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRaceStartMenu.h"

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"

namespace XGUI {

QuickRaceStartMenu::QuickRaceStartMenu(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

// Deletes the bubbles if the page is destroyed while still entered. After ExitScene the pointer is
// null, so this delete does nothing.
QuickRaceStartMenu::~QuickRaceStartMenu() { delete mBubbles; }

void QuickRaceStartMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Deleting first means a second EnterScene without an ExitScene in between replaces the
    // animation instead of leaking it.
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();
}

void QuickRaceStartMenu::ExitScene() {
    delete mBubbles;
    // Nulled so the destructor does not delete it a second time, and so Update and Render skip the
    // bubbles until the next EnterScene.
    mBubbles = nullptr;
    BaseMenu::ExitScene();
}

bool QuickRaceStartMenu::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void QuickRaceStartMenu::Render() {
    // With no loaded page nothing is drawn, not even the bubbles. The bubbles are drawn after the
    // page so they land on top of it.
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void QuickRaceStartMenu::OnStart() {
    GameState* state = mOwner;
    if (state != nullptr) {
        // The dynamic_cast gives null when the static scene is missing or of another type. In that
        // case the mode is not set, but the push below still happens.
        if (auto* kart = dynamic_cast<KartSelectScreen*>(state->GetStaticScene(EMMS_KART_SELECT)))
            kart->SetEnterMode(EKSM_QUICK_RACE);
        state->PushScene(EMMS_KART_SELECT, RA_NONE, nullptr, nullptr);
    }
    UIPlayCue("ui_select");
}

void QuickRaceStartMenu::OnOK(const UIControl* control) {
    // A null control, or any name other than "start", returns with no sound at all.
    if (control == nullptr || !control->IsName("start")) return;
    OnStart();
    UIPlayCue("ui_select");
}

void QuickRaceStartMenu::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

void QuickRaceStartMenu::OnPause() {
    if (GameState* state = mOwner) state->PushScene(EMMS_QUICK_RACE_PAUSE, RA_NONE, nullptr, nullptr);
}

bool QuickRaceStartMenu::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN) {
        // With no page the focus is null, which OnOK ignores. Both keys still fall through to the
        // base handler, and its result is returned.
        if (msg.keys == BUTTON_A) OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
        else if (msg.keys == BUTTON_B) OnBack();
    }
    return BaseMenu::InputMsgHandler(msg);
}

void QuickRaceStartMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    // Events that carry no control are dropped before the event type is checked.
    if (control == nullptr) return;
    if (event == kUIEventClicked) {
        OnOK(control);
    } else if (event == kUIEventPressed) {
        if (control->IsName("btn_ok")) OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
        else if (control->IsName("btn_back")) OnBack();
    }
}

}  // namespace XGUI
