// XGUI::RovaDararIntriductionMenu: the garage round's introduction page on
// "menu_clameshell_instruction.xml", with rising bubbles; the A key or its
// skip button opens the round page over it.
#pragma once
#include "General/XGUI/BaseMenu.h"

class BubbleAnimation;

namespace XGUI {

class RovaDararIntriductionMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_clameshell_instruction.xml";
    static constexpr const char* kSkipButton = "btn_skip";

    explicit RovaDararIntriductionMenu(GameState* owner);
    ~RovaDararIntriductionMenu() override;

    // The page, then the bubbles.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // The bubbles go, then the page.
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Pushes the round page over this one with "ui_select".
    void OnOK();

    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    BubbleAnimation* mBubbles = nullptr;
};

}  // namespace XGUI
