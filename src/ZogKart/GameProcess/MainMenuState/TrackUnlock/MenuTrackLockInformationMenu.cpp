// The track lock notice: the cup condition's text and layout.
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuTrackLockInformationMenu.h"

#include <cstdio>

#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"

namespace {

// The notice names the fifth cup shorter than the cup pages do.
const char* const kNoticeCupNames[race_choice::kCupCount] = {race_choice::CUP_NAMES[0], race_choice::CUP_NAMES[1],
                                                             race_choice::CUP_NAMES[2], race_choice::CUP_NAMES[3],
                                                             "Voskal"};

}  // namespace

MenuTrackLockInformationMenu::MenuTrackLockInformationMenu(GameState* owner) : MenuInfoMationMenu(owner) {}

MenuTrackLockInformationMenu::~MenuTrackLockInformationMenu() = default;

void MenuTrackLockInformationMenu::EnterScene(RDataStreamShell& params) {
    MenuInfoMationMenu::EnterScene(params);
    const UnlockManager* unlocks = getRecord<UnlockManager>();
    if (unlocks != nullptr && mTrack >= 0 && mTrack < ETRACK_COUNT) {
        const UnlockInfo& info = unlocks->GetTrackUnlockInfo(mTrack);
        // A cup number the table lacks keeps the page file's text.
        if ((info.state & kLockCup) != 0 && info.cup >= 1 && info.cup <= race_choice::kCupCount) {
            char text[256];
            std::snprintf(text, sizeof text, kConditionText, kNoticeCupNames[info.cup - 1]);
            if (mContent != nullptr) {
                mContent->SetText(text);
                mContent->SetPos(mContent->GetPosX(), kContentY);
            }
            if (mOKButton != nullptr) mOKButton->SetPos(mOKButton->GetPosX(), kOKY);
        }
    }
    if (mContent != nullptr) mContent->UpdateRects();
    if (mOKButton != nullptr) mOKButton->UpdateRects();
}
