// The OK/back page: keys and button presses.
#include "ZogKart/GameObjects/MenuTemplates/MenuMessageBoxMenu.h"

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"

namespace XGUI {

// The base is given kPageFile, so every derived screen loads the same page.
MenuMessageBoxMenu::MenuMessageBoxMenu(GameState* owner) : BaseMenu(kPageFile, owner) {}

// The base entry runs first so that mDialog exists before the look-ups. A missing control stays
// null, and EventHandler then never matches it.
void MenuMessageBoxMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    mContent = FindContentLabel(mDialog, "content", "MenuMessageBoxMenu");
    mOKButton = FindPageControl(mDialog, "btn_ok", "MenuMessageBoxMenu");
    mBackButton = FindPageControl(mDialog, "btn_back", "MenuMessageBoxMenu");
}

bool MenuMessageBoxMenu::InputMsgHandler(const InputMessage& msg) {
    // The A and B checks are independent, and the message goes on to the base either way.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) OnOK();
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_B) OnBack();
    return BaseMenu::InputMsgHandler(msg);
}

void MenuMessageBoxMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    // Controls are matched by pointer against the ones found in EnterScene.
    if (event != kUIEventPressed || control == nullptr) return;
    if (control == mOKButton)
        OnOK();
    else if (control == mBackButton)
        OnBack();
}

// OnOK and OnBack both only pop the scene. A derived screen overrides either one to act.
void MenuMessageBoxMenu::OnOK() { PopMenuScene(mOwner); }

void MenuMessageBoxMenu::OnBack() { PopMenuScene(mOwner); }

}  // namespace XGUI
