// The garage state's one-message pages.
#include "ZogKart/GameProcess/Rovadarar/RovaDararInfoPages.h"

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {
// The buzzer opens both the main game's time-up page and the bonus round's end page.
const char kBuzzer[] = "h_SX_TimesUpBuzzer_6";

void playInRovaDararInfoPages(const char* cue) {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(cue);
}

// Hides the control; a null control is ignored.
void hide(XGUI::UIControl* control) {
    if (control != nullptr) control->setState(XGUI::UIControl::STATE_HIDDEN);
}
}  // namespace

// The buzzer plays before the base sets the page up. kText then replaces any text the base put in
// the content, and the OK button is hidden.
void RovaDararMainGameTimesUpMenu::EnterScene(RDataStreamShell& params) {
    playInRovaDararInfoPages(kBuzzer);
    MenuInfoMationMenu::EnterScene(params);
    if (mContent != nullptr) mContent->SetText(kText);
    hide(mOKButton);
}

// Uses kInfoPageFile, assigned after the base constructor has run.
BonusRoundInfoMenu::BonusRoundInfoMenu(GameState* owner) : MenuInfoMationMenu(owner) { mPageFile = kInfoPageFile; }

void BonusRoundInfoMenu::EnterScene(RDataStreamShell& params) {
    MenuInfoMationMenu::EnterScene(params);
    if (mContent != nullptr) mContent->SetText("Bonus Round!");
    hide(mOKButton);
    if (AudioDevice::sExists()) AudioDevice::sInstance()->playAsSequence({"PET1056", "ui_startgarage"});
}

// Without an owner nothing happens. Otherwise this page is popped first, then the bonus round
// scene is pushed in its place.
void BonusRoundInfoMenu::OnOK() {
    if (mOwner == nullptr) return;
    mOwner->PopScene(nullptr);
    mOwner->PushScene(ERS_BONUS_ROUND, RA_NONE, nullptr, nullptr);
}

void BonusRoundEndMenu::EnterScene(RDataStreamShell& params) {
    playInRovaDararInfoPages(kBuzzer);
    playInRovaDararInfoPages("QLM_Gadget_bonus_ending");
    MenuInfoMationMenu::EnterScene(params);
    if (mContent != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "Time's Up!\\ \\ %i lug nuts tightend!", mCount);
        mContent->SetText(text);
    }
    hide(mOKButton);
    // The lock restarts at each entry, so every showing blocks early taps afresh.
    mLockTime = Fixed();
}

bool BonusRoundEndMenu::Update(Fixed dt) {
    // The lock time stops growing once it reaches FORBID_HIT_TIME.
    if (mLockTime < Fixed::fromRaw(FORBID_HIT_TIME)) mLockTime += dt;
    return true;
}

bool BonusRoundEndMenu::InputMsgHandler(const InputMessage& msg) {
    // A key-down of BUTTON_A or any touch-down answers the page, but only once the lock time has
    // passed. Every message still goes on to the base handler.
    const bool answer = (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) || msg.type == IMT_TOUCH_DOWN;
    if (mLockTime >= Fixed::fromRaw(FORBID_HIT_TIME) && answer) OnOK();
    return BaseMenu::InputMsgHandler(msg);
}

// The page is popped first. Then the bonus scene is ended, but only when the owner is a
// RovadararState that holds one.
void BonusRoundEndMenu::OnOK() {
    auto* state = dynamic_cast<RovadararState*>(mOwner);
    if (state == nullptr) return;
    state->PopScene(nullptr);
    if (auto* bonus = dynamic_cast<RovadararBonusScene*>(state->GetScene(ERS_BONUS_ROUND))) bonus->End();
}
