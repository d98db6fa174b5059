// The sound settings page, menu scene 11. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class MenuSettingsMenu : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit MenuSettingsMenu(GameState* owner) : MenuPlaceholder(owner, "MenuSettingsMenu") {}
    bool CanPopupQuery() override { return true; }
};

}  // namespace XGUI
