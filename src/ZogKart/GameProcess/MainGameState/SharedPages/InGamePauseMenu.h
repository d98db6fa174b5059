// InGamePauseMenu: scene 6 of the main game state, the race's spoken pause
// menu. Its four buttons return to the race, restart it after a spoken
// yes/no question, show the controls page (scene 12) or quit to the front
// end after a spoken question.
#pragma once
#include "General/Base/Event.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGameMenu.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class IMainGameScene;

// The spoken confirmation questions and answers.
extern const char* const VoiceRestartConfirm;
extern const char* const VoiceQuitConfirm;
extern const char* const VoiceYes;
extern const char* const VoiceOrNo;

class InGamePauseMenu : public XGUI::InGameMenu<InGamePauseMenu> {
public:
    // The scene ids the menu uses in its game state.
    static constexpr int kControlsScene = 12;
    // What the menu was opened over (mOpenedFrom).
    static constexpr int kOverRace = 0, kOverStagingLight = 1, kOverTutorial = 4;
    // The activity-exit reason of a restart or a quit.
    static constexpr int kExitReason = 3;

    explicit InGamePauseMenu(GameState* owner);

    // Shows the race's heads-up display again and pops the menu.
    void onCancel() override;
    // The choice of one of the four buttons; any other control does nothing.
    void OnOK(const XGUI::UIControl* control);

    void OnRestartShow(PopupMsgEventArgs& args);
    void OnRestartClose(PopupMsg::CloseEventArgs& args);
    void OnQuitShow(PopupMsgEventArgs& args);
    void OnQuitConfirmClose(PopupMsg::CloseEventArgs& args);

private:
    typedef void (InGamePauseMenu::*ShowMethod)(PopupMsgEventArgs&);
    typedef void (InGamePauseMenu::*CloseMethod)(PopupMsg::CloseEventArgs&);
    // A yes/no popup over the menu, which stays drawn and updated under it.
    void ask(const char* text, ShowMethod onShow, CloseMethod onClose);
    // The race scene of the state (the lowest race scene of its stack).
    IMainGameScene* raceScene() const;
};
