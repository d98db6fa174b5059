// The play mode page (quick race, tournament, driving school), menu scene 1.
// Until the page itself is built it is a plain screen with its name on which
// A chooses the quick race.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class PlayModesSelectMenu : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit PlayModesSelectMenu(GameState* owner) : MenuPlaceholder(owner, "PlayModesSelectMenu") {}
    bool CanPopupQuery() override { return true; }
    // A: the quick race (play mode 0), on to the kart page in its quick-race mode.
    bool InputMsgHandler(const InputMessage& msg) override;
};

}  // namespace XGUI
