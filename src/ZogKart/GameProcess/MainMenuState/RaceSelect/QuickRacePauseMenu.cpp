// The quick race pause page: yes launches the race, no closes the page.
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRacePauseMenu.h"

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"

namespace XGUI {

// The page file is set in the body, after the base menu is built from its owner alone.
QuickRacePauseMenu::QuickRacePauseMenu(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

void QuickRacePauseMenu::OnOK(const UIControl*) {
    MainGameState* game = GameStateSlots::FindFirst<MainGameState>();
    GameManager* manager = GameStateSlots::Manager();
    // The race was chosen on earlier pages. Launching the main game state starts it.
    if (game != nullptr && manager != nullptr) manager->LaunchGameState(game);
    else TRACE("QuickRacePauseMenu: no main game state to launch");
    // The select cue plays whether or not a launch happened.
    UIPlayCue("ui_select");
}

void QuickRacePauseMenu::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

bool QuickRacePauseMenu::hasNeighbour(int direction) const {
    UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
    if (focus == nullptr) return false;
    // The direction comes in as an int and is cast to the navigation enum. The answer is false
    // when nothing has focus, or when the focus has no control linked that way.
    return mDialog->GetControl(focus->GetNavigationID(static_cast<UI_NAVIGATION_DIR>(direction))) != nullptr;
}

bool QuickRacePauseMenu::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN) {
        // Focus is read before the switch, so A acts on the control focused when the key went
        // down.
        UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
        switch (msg.keys) {
            case BUTTON_RIGHT:
                if (hasNeighbour(UI_NAV_RIGHT)) UIPlayCue("ui_move_1");
                break;
            case BUTTON_LEFT:
                if (hasNeighbour(UI_NAV_LEFT)) UIPlayCue("ui_move_1");
                break;
            case BUTTON_A:
                if (focus != nullptr && focus->IsName("btn_yes")) OnOK(focus);
                else OnBack();
                break;
            case BUTTON_B: OnBack(); break;
            default: break;
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void QuickRacePauseMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event != kUIEventClicked || control == nullptr) return;
    if (control->IsName("btn_yes")) OnOK(control);
    else if (control->IsName("btn_no")) OnBack();
}

}  // namespace XGUI
