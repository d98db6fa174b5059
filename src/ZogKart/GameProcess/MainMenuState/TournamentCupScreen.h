// The tournament cup page, menu scene 9. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class TournamentCupScreen : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit TournamentCupScreen(GameState* owner) : MenuPlaceholder(owner, "TournamentCupScreen") {}
    bool CanPopupQuery() override { return true; }
};

}  // namespace XGUI
