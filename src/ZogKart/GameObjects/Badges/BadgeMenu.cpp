// The badge popup page: entering, stepping and finishing.
#include "ZogKart/GameObjects/Badges/BadgeMenu.h"

#include "General/XGUI/UIStatic.h"

BadgeMenu::BadgeMenu(BadgeID) : XGUI::BaseMenu(nullptr) {}

BadgeMenu::~BadgeMenu() = default;

void BadgeMenu::LoadResource() {
    mPageFile = kPageName;
    Load(mPageFile.c_str());
}

void BadgeMenu::ReleaseResource() { UnLoad(); }

// mFinished is cleared before the page check, so without a loaded page the next Update ends the
// showing at once.
void BadgeMenu::EnterScene(RDataStreamShell&) {
    mFinished = false;
    if (mDialog == nullptr) return;
    mDialog->ActiveAnimation(kInAnimation, false);
    auto* label = dynamic_cast<XGUI::UIStatic*>(mDialog->GetControl(kInstruction));
    if (label == nullptr) return;
    label->setFontId(kInstructionFont);
    label->SetText(kBadgeEarned);
}

// The base step runs first so the animation advances before its end is tested. The return is
// always true.
bool BadgeMenu::Update(Fixed dt) {
    XGUI::BaseMenu::Update(dt);
    if (mDialog == nullptr || mDialog->IsAnimationEnd(kInAnimation)) mFinished = true;
    return true;
}
