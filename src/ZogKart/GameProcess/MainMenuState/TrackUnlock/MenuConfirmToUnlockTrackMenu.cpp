// The track unlock confirmation: the price question and the payment.
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuConfirmToUnlockTrackMenu.h"

#include <cstdio>

#include "General/XGUI/UICue.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"

namespace {

// Keeps x and sets y, then calls UpdateRects so the control's rectangles follow the new position.
// A null control is skipped.
void moveTo(XGUI::UIControl* control, int y) {
    if (control == nullptr) return;
    control->SetPos(control->GetPosX(), y);
    control->UpdateRects();
}

// Guards every lookup by track id; ETRACK_COUNT itself is out of range.
bool validTrack(ETrackID track) { return track >= 0 && track < ETRACK_COUNT; }

}  // namespace

MenuConfirmToUnlockTrackMenu::MenuConfirmToUnlockTrackMenu(GameState* owner) : MenuMessageBoxMenu(owner) {}

MenuConfirmToUnlockTrackMenu::~MenuConfirmToUnlockTrackMenu() = default;

void MenuConfirmToUnlockTrackMenu::EnterScene(RDataStreamShell& params) {
    MenuMessageBoxMenu::EnterScene(params);
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    // With no unlock record or an out-of-range track the price is 0, and the question then asks
    // about 0 coins.
    const int price = unlocks != nullptr && validTrack(mTrack) ? unlocks->GetTrackUnlockInfo(mTrack).price : 0;
    char text[256];
    // snprintf cuts the text to 255 characters plus the terminator; kQuestion takes exactly one
    // integer.
    std::snprintf(text, sizeof text, kQuestion, price);
    if (mContent != nullptr) mContent->SetText(text);
    moveTo(mContent, kContentY);
    moveTo(mOKButton, kOKY);
    moveTo(mBackButton, kBackY);
}

void MenuConfirmToUnlockTrackMenu::OnOK() {
    // The page is popped first, so the unlocked notice is pushed onto the scene beneath it. The
    // unlock is attempted only when the record exists and the track is valid.
    XGUI::PopMenuScene(mOwner);
    UnlockManager* unlocks = getRecord<UnlockManager>();
    const bool unlocked = unlocks != nullptr && validTrack(mTrack) && unlocks->UnlockTrack(mTrack);
    if (!unlocked) {
        XGUI::UIPlayCue("ui_invalid");
        return;
    }
    // Without an owner no notice is pushed, although the track is already unlocked.
    if (GameState* state = mOwner) state->PushScene(EMMS_TRACK_UNLOCKED_INFO, RA_RENDER, nullptr, nullptr);
}
