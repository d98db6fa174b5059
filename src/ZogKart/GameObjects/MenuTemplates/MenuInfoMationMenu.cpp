// The information page: closes on the A button or any touch.
#include "ZogKart/GameObjects/MenuTemplates/MenuInfoMationMenu.h"

#include "General/InputSystem/InputManager.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"

namespace XGUI {

MenuInfoMationMenu::MenuInfoMationMenu(GameState* owner) : BaseMenu(kPageFile, owner) {}

void MenuInfoMationMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Both controls are looked up by name on the page dialog.
    mContent = FindContentLabel(mDialog, "content", "MenuInfoMationMenu");
    mOKButton = FindPageControl(mDialog, "btn_ok", "MenuInfoMationMenu");
}

bool MenuInfoMationMenu::InputMsgHandler(const InputMessage& msg) {
    // The message still goes on to BaseMenu after the page closes.
    if ((msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) || msg.type == IMT_TOUCH_DOWN) OnOK();
    return BaseMenu::InputMsgHandler(msg);
}

// Closing pops this page's scene from the owning game state.
void MenuInfoMationMenu::OnOK() { PopMenuScene(mOwner); }

}  // namespace XGUI
