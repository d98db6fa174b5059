// The track unlocked notice: its text, and the OK button hidden.
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuTrackUnLockInformationMenu.h"

#include "General/XGUI/UIStatic.h"

MenuTrackUnLockInformationMenu::MenuTrackUnLockInformationMenu(GameState* owner) : MenuInfoMationMenu(owner) {}

MenuTrackUnLockInformationMenu::~MenuTrackUnLockInformationMenu() = default;

void MenuTrackUnLockInformationMenu::EnterScene(RDataStreamShell& params) {
    // The base entry runs first. Then the text is replaced and moved to y 110, and the rectangles
    // are updated after the move.
    MenuInfoMationMenu::EnterScene(params);
    if (mContent != nullptr) {
        mContent->SetText(kText);
        mContent->SetPos(mContent->GetPosX(), kContentY);
        mContent->UpdateRects();
    }
    // Hiding the OK button leaves A or a touch as the only ways to close the notice.
    if (mOKButton != nullptr) mOKButton->setState(XGUI::UI_STATE_HIDDEN);
}
