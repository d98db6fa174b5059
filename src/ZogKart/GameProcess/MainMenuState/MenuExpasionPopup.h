// The track expansion notice, menu scene 22, pushed by the main menu page
// over itself (the page stays drawn). Announcing a newly installed expansion
// it closes itself after 4 seconds and takes no input; opened by its button
// it speaks its line and then waits for A, B or a touch.
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class MenuExpasionPopup : public BaseMenu {
public:
    static constexpr float kShowTime = 4.0f;

    explicit MenuExpasionPopup(GameState* owner);

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int, UIControl*, void*) override {}
    void OnBack();

    // Set by the main menu page before the notice is pushed.
    void SetSelfClosing(bool on) { mSelfClosing = on; }
    bool IsSelfClosing() const { return mSelfClosing; }

private:
    bool mSelfClosing = false;
    Fixed mElapsed;
    int mVoice = 0;
};

}  // namespace XGUI
