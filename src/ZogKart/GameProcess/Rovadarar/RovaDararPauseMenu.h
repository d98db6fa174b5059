// The pause page of the garage and bonus rounds, garage scene 6, on the
// shared spoken in-game page "menu_in_game_menu.xml": back to the round,
// restart the paused round after a spoken yes/no question, the controls
// page (scene 7), or quit to the main menu after a spoken question.
#pragma once
#include <cstdint>

#include "ZogKart/GameProcess/MainGameState/SharedPages/InGameMenu.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

namespace XGUI {

class RovaDararPauseMenu : public InGameMenu<RovaDararPauseMenu> {
public:
    static constexpr const char* kPageFile = "menu_in_game_menu.xml";
    // Pause origins: the garage round page and the bonus round page.
    enum PauseOrigin : int32_t { ORIGIN_NONE = 0, ORIGIN_GARAGE_ROUND = 2, ORIGIN_BONUS_ROUND = 3 };
    static constexpr const char* kRestartText = "Do you want to restart?";
    static constexpr const char* kQuitText = "Are you sure you want to quit?";
    // The activity-exit reason of a quit.
    static constexpr int kQuitExitReason = 3;

    explicit RovaDararPauseMenu(GameState* owner);

    // Written by the page that pushed the pause page, right after the push.
    void SetPauseOrigin(int32_t origin) { mOpenedFrom = origin; }
    int32_t GetPauseOrigin() const { return mOpenedFrom; }

    // The choice of one of the four buttons; any other control does nothing.
    void OnOK(const UIControl* control);
    void OnRestartShow(PopupMsgEventArgs& args);
    void OnQuitShow(PopupMsgEventArgs& args);
    void OnRestartClose(PopupMsg::CloseEventArgs& args);
    void OnQuitClose(PopupMsg::CloseEventArgs& args);

private:
    typedef void (RovaDararPauseMenu::*ShowMethod)(PopupMsgEventArgs&);
    typedef void (RovaDararPauseMenu::*CloseMethod)(PopupMsg::CloseEventArgs&);
    void ask(const char* text, ShowMethod onShow, CloseMethod onClose);
};

}  // namespace XGUI
