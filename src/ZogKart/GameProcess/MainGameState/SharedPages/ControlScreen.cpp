// The controls page: closing it by key or by its back button.
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"

namespace XGUI {

ControlScreen::ControlScreen(GameState* owner) : BaseMenu(owner) { mPageFile = "menu_control_screen.xml"; }

void ControlScreen::EnterScene(RDataStreamShell& params) {
    // The flag is cleared on every entry so the page can close again on a later visit.
    mClosing = false;
    BaseMenu::EnterScene(params);
}

bool ControlScreen::InputMsgHandler(const InputMessage& msg) {
    // The keys are compared for equality, so B held with another button does not close the page;
    // the message still goes on to BaseMenu.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_B) OnBack();
    return BaseMenu::InputMsgHandler(msg);
}

void ControlScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event == kUIEventPressed && control != nullptr && control->IsName("btn_back")) OnBack();
}

void ControlScreen::OnBack() {
    // A second close in the same visit, from B and btn_back together, returns here before a second
    // pop could remove the scene underneath.
    if (mClosing) return;
    mClosing = true;
    mOwner->PopScene(nullptr);
    UIPlayCue("ui_cancel");
}

void ControlScreen::OnOK(const UIControl*) { OnBack(); }

}  // namespace XGUI
