// The content pack notice: its three texts, the missing pack's layout and
// the two buttons.
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MicroModsPopUpMenu.h"

#include <string>

#include "General/XGUI/UICue.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace {

const char kNotAvailable[] =
    "This MDL is not available.\\ \\Log on to Ossivant Website to\\ download to your Quintare!";
const char kInUse[] = "This MDL is in use.\\Are you sure to disable it?";
const char kWillChange[] = "The MDL will change the music for ";
// The place each content pack type changes (types 0 to 3).
const char* const kPlaces[4] = {"Voskal Shoals", "Medusa Meadows", "Seagrass Grove", "Tarnu World"};
// Heights used only for a missing pack, moving the text and the OK button on the information page.
const int kMissingContentY = 80, kMissingOkY = 150;

}  // namespace

// A missing pack switches the page to the information page for good.
void MicroModsPopUpMenu::EnterScene(RDataStreamShell& params) {
    MicroMod* packs = GetGameServices().microMod;
    const auto type = static_cast<MICROMOD_TYPE>(mType);
    // exists is false for a missing service, for a type outside 0..MICROMOD_TYPE_NUM-1 or for an
    // absent pack, so isExist is never asked about an unknown type.
    const bool known = mType >= 0 && mType < MICROMOD_TYPE_NUM;
    const bool exists = packs != nullptr && known && packs->isExist(type);
    std::string text;
    if (!exists) {
        // Set before the base EnterScene below, which therefore runs with the information page.
        mPageFile = kInfoPageFile;
        text = kNotAvailable;
    } else if (packs->isUnLocked(type)) {
        text = kInUse;
    } else {
        // Type 2 gives "The MDL will change the music for Seagrass Grove"; a type of 4 or more
        // names no place.
        text = std::string(kWillChange) + (mType < 4 ? kPlaces[mType] : "");
    }
    // The text is written only after the base EnterScene; a null mContent keeps the page's own
    // text.
    MenuMessageBoxMenu::EnterScene(params);
    if (mContent != nullptr) mContent->SetText(text);
    if (exists) return;
    if (mContent != nullptr) {
        mContent->SetPos(mContent->GetPosX(), kMissingContentY);
        mContent->UpdateRects();
    }
    if (mOKButton != nullptr) {
        mOKButton->SetPos(mOKButton->GetPosX(), kMissingOkY);
        mOKButton->UpdateRects();
    }
}

// Pops the notice, plays the select cue and awards the badge; no pack is switched.
void MicroModsPopUpMenu::OnOK() {
    XGUI::PopMenuScene(mOwner);
    XGUI::UIPlayCue("ui_select");
    CheckMicroModInUseBadge();
}

void MicroModsPopUpMenu::OnBack() {
    XGUI::PopMenuScene(mOwner);
    XGUI::UIPlayCue("ui_cancel");
}

void MicroModsPopUpMenu::CheckMicroModInUseBadge() {
    BadgeRecord* badges = getRecord<BadgeRecord>();
    if (badges != nullptr && !badges->isBadgeIssued(BADGE_USED_MICROMOD)) badges->issueBadge(BADGE_USED_MICROMOD);
}
