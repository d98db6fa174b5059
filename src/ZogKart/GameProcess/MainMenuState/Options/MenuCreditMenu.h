// The credits page, menu scene 20: the credits scroll upwards behind the
// page's frame, endlessly, under rising bubbles; B or the back button
// leaves.
#pragma once
#include "General/XGUI/BaseMenu.h"

class BubbleAnimation;
class CreditsContent;

namespace XGUI {

class MenuCreditMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_credits.xml";
    static constexpr const char* CONTENTPATH = "Page/Credits.xml";

    explicit MenuCreditMenu(GameState* owner);
    ~MenuCreditMenu() override;

    // Loads the page, starts the bubbles, loads the credits afresh from the
    // bottom, and gives "btn_back" the B key.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // The page's first control (its background), the credits and the
    // bubbles, then the page's other controls over them.
    void Render() override;
    // A press of "btn_back": OnBack.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    void OnBack();

    CreditsContent* GetContent() const { return mContent; }
    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    BubbleAnimation* mBubbles = nullptr;
    CreditsContent* mContent = nullptr;
};

}  // namespace XGUI
