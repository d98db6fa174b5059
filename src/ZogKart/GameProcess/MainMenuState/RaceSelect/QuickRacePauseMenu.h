// The quick race pause page, menu scene 3: a yes/no page whose "btn_yes"
// launches the main game state with the race already chosen and whose
// "btn_no" closes it.
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class QuickRacePauseMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_quick_race_pause_menu.xml";

    explicit QuickRacePauseMenu(GameState* owner);

    void SuspendScene() override {}
    void ResumeScene() override {}
    // Right and left: "ui_move_1" when the focused control has a neighbour
    // that way; A: OnOK on "btn_yes", else OnBack; B: OnBack; then the
    // page's own handling.
    bool InputMsgHandler(const InputMessage& msg) override;
    // Clicks only: "btn_yes" OnOK, "btn_no" OnBack.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    // Launches the main game state (none in the slots: nothing) and plays "ui_select".
    void OnOK(const UIControl* control);
    void OnBack();

private:
    bool hasNeighbour(int direction) const;
};

}  // namespace XGUI
