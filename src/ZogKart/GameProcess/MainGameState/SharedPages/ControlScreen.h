// XGUI::ControlScreen: the static help page about the game's controls,
// shown over a pause menu or the options page. B or a touch on "btn_back"
// closes it with "ui_cancel"; it closes once per visit, so B and the back
// button in the same frame cannot pop the page under it too.
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class ControlScreen : public BaseMenu {
public:
    explicit ControlScreen(GameState* owner);

    void EnterScene(RDataStreamShell& params) override;
    // B (pressed) closes the page; every message then goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A press (not the click) on "btn_back" closes the page.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    // Pops the page and plays "ui_cancel", once per visit.
    void OnBack();
    // The same as OnBack.
    void OnOK(const UIControl* control);

private:
    bool mClosing = false;
};

}  // namespace XGUI
