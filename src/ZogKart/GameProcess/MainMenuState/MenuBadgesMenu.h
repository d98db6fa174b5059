// The badge list, menu scene 10. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainMenuState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class MenuBadgesMenu : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit MenuBadgesMenu(GameState* owner) : MenuPlaceholder(owner, "MenuBadgesMenu") {}
    bool CanPopupQuery() override { return true; }
};

}  // namespace XGUI
