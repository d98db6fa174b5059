// TutorialPauseMenu: scene 1 of the driving-school state, the spoken pause
// page of the race with the tutorial's answers: restart starts the lesson
// over, the controls page is the state's own, quit goes back to the front
// end; neither leaves a learning-log activity record.
#pragma once
#include "General/Base/Event.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGameMenu.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class TutorialPauseMenu : public XGUI::InGameMenu<TutorialPauseMenu> {
public:
    explicit TutorialPauseMenu(GameState* owner);

    // Shows the lesson's display again and pops the menu.
    void onCancel() override;
    void OnOK(const XGUI::UIControl* control);

    void OnRestartShow(PopupMsgEventArgs& args);
    void OnRestartClose(PopupMsg::CloseEventArgs& args);
    void OnQuitShow(PopupMsgEventArgs& args);
    void OnQuitClose(PopupMsg::CloseEventArgs& args);

private:
    typedef void (TutorialPauseMenu::*ShowMethod)(PopupMsgEventArgs&);
    typedef void (TutorialPauseMenu::*CloseMethod)(PopupMsg::CloseEventArgs&);
    void ask(const char* text, ShowMethod onShow, CloseMethod onClose);
};
