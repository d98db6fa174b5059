// The track expansion notice, menu scene 22, shown over the main menu page.
#pragma once
#include "ZogKart/GameProcess/MainMenuState/MenuPlaceholder.h"

namespace XGUI {

class MenuExpasionPopup : public MenuPlaceholder {
public:
    explicit MenuExpasionPopup(GameState* owner) : MenuPlaceholder(owner, "MenuExpasionPopup") {}
};

}  // namespace XGUI
