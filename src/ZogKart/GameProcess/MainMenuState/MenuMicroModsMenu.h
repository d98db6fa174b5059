// The music packs page, menu scene 18. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class MenuMicroModsMenu : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit MenuMicroModsMenu(GameState* owner) : MenuPlaceholder(owner, "MenuMicroModsMenu") {}
    bool CanPopupQuery() override { return true; }
};

}  // namespace XGUI
