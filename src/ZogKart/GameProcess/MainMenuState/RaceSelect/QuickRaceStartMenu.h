// The quick race start page, menu scene 2: its "start" control opens kart
// selection in the quick-race mode; Back leaves. Bubbles rise over it.
#pragma once
#include "General/XGUI/BaseMenu.h"

class BubbleAnimation;

namespace XGUI {

class QuickRaceStartMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_quickrace.xml";

    explicit QuickRaceStartMenu(GameState* owner);
    ~QuickRaceStartMenu() override;

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    // A: OnOK with the focused control; B: OnBack; then the page's own handling.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A click on any control: OnOK with it; a press of "btn_ok": OnOK with
    // the focused control, of "btn_back": OnBack.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    // "start": OnStart, then "ui_select" once more; any other control nothing.
    void OnOK(const UIControl* control);
    // Kart selection in the quick-race mode over this page, "ui_select".
    void OnStart();
    void OnBack();
    // Opens the pause page over this one.
    void OnPause();

    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    BubbleAnimation* mBubbles = nullptr;
};

}  // namespace XGUI
