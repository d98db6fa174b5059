// The credits page: entry, scrolling, drawing and leaving.
#include "ZogKart/GameProcess/MainMenuState/Options/MenuCreditMenu.h"

#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameProcess/MainMenuState/Options/CreditsContent.h"

namespace XGUI {

namespace {
const int kKeyB = 32;
}  // namespace

// The page file is set here, before any scene entry, because EnterScene starts with
// BaseMenu::EnterScene.
MenuCreditMenu::MenuCreditMenu(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

MenuCreditMenu::~MenuCreditMenu() {
    delete mContent;
    delete mBubbles;
}

void MenuCreditMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Both objects are rebuilt on each entry; deleting first means a second entry replaces the old
    // bubbles and credits.
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();
    delete mContent;
    mContent = new CreditsContent;
    // The result is not checked: a failed load leaves no groups, and enter still resets the
    // scroll.
    mContent->load(CONTENTPATH);
    mContent->enter();
    // This comes after BaseMenu::EnterScene, which is what sets mDialog.
    if (UIControl* back = FindPageControl(mDialog, "btn_back", "MenuCreditMenu")) back->shortcutKey() = kKeyB;
}

void MenuCreditMenu::ExitScene() {
    // The names are given back before the object is deleted, and both pointers are nulled so
    // Update and Render skip them.
    if (mContent != nullptr) mContent->unload();
    delete mContent;
    mContent = nullptr;
    delete mBubbles;
    mBubbles = nullptr;
    BaseMenu::ExitScene();
}

bool MenuCreditMenu::Update(Fixed dt) {
    if (mContent != nullptr) mContent->update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return BaseMenu::Update(dt);
}

void MenuCreditMenu::Render() {
    if (mDialog == nullptr) return;
    // Control range 0 to 1 is the background alone; the credits and bubbles go between it and the
    // remaining controls.
    mDialog->Render(0, 1, mDialog->GetDrawAll());
    mDialog->BeginRender();
    if (mContent != nullptr) mContent->render();
    if (mBubbles != nullptr) mBubbles->Render();
    mDialog->EndRender();
    mDialog->Render(1, mDialog->GetControlNums(), mDialog->GetDrawAll());
}

void MenuCreditMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event == kUIEventPressed && control != nullptr && control->IsName("btn_back")) OnBack();
}

void MenuCreditMenu::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

}  // namespace XGUI
