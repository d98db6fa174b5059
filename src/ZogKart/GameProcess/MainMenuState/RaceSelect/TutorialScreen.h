// The driving-school lesson page, menu scene 4: seven lesson buttons, each
// with a preview picture; moving the focus shows the lesson's picture, and
// A or the start button launches the tutorial state with the focused
// lesson. Three lessons only show their picture. Bubbles rise over the page.
#pragma once
#include "General/XGUI/BaseMenu.h"

class BubbleAnimation;

namespace XGUI {

class UIImage;

class TutorialScreen : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_tutorial.xml";

    explicit TutorialScreen(GameState* owner);
    ~TutorialScreen() override;

    // Loads the page, starts the bubbles and shows the focused lesson's picture.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    // Shows the picture of control's lesson when it is not shown yet; true then.
    bool SetHintText(const UIControl* control);
    // "ui_select", then launches the lesson of control when it has one;
    // any other control (a lesson that only shows its picture, the back
    // button, none) leaves the player on the page.
    void OnOK(const UIControl* control);
    void OnBack();

    UIImage* GetPreview() const { return mPreview; }
    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    UIControl* neighbour(int direction) const;

    UIImage* mPreview = nullptr;
    BubbleAnimation* mBubbles = nullptr;
};

}  // namespace XGUI
