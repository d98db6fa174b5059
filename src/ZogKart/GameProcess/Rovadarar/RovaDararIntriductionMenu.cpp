// The garage round's introduction page.
#include "ZogKart/GameProcess/Rovadarar/RovaDararIntriductionMenu.h"

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace XGUI {

RovaDararIntriductionMenu::RovaDararIntriductionMenu(GameState* owner) : BaseMenu(kPageFile, owner) {}

// mBubbles is null after ExitScene, and deleting a null pointer does nothing, so destroying the
// page after its exit is harmless.
RovaDararIntriductionMenu::~RovaDararIntriductionMenu() { delete mBubbles; }

void RovaDararIntriductionMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Deleting first means a second EnterScene without an ExitScene in between replaces the
    // running animation instead of leaking it.
    delete mBubbles;
    mBubbles = new BubbleAnimation();
    mBubbles->StartAnimation();
}

void RovaDararIntriductionMenu::ExitScene() {
    delete mBubbles;
    mBubbles = nullptr;
    BaseMenu::ExitScene();
}

bool RovaDararIntriductionMenu::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void RovaDararIntriductionMenu::Render() {
    if (mDialog == nullptr) return;
    mDialog->Render(0, 1 << 30, 0);
    // The bubbles are drawn after the dialog, so they appear over it.
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

bool RovaDararIntriductionMenu::InputMsgHandler(const InputMessage& msg) {
    // The A key opens the round page, and the key message still goes on to BaseMenu.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) OnOK();
    return BaseMenu::InputMsgHandler(msg);
}

void RovaDararIntriductionMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    // Only a press on the control named kSkipButton counts; other events are dropped here and
    // never reach BaseMenu.
    if (event == kUIEventPressed && control != nullptr && control->IsName(kSkipButton)) OnOK();
}

void RovaDararIntriductionMenu::OnOK() {
    // This page stays under the pushed round page. Without an owner, only the cue plays.
    if (mOwner != nullptr) mOwner->PushScene(ERS_GARAGE_ROUND, RA_NONE, nullptr, nullptr);
    UIPlayCue("ui_select");
}

}  // namespace XGUI
