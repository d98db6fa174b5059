// The options page, menu scene 7. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class OptionScreen : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit OptionScreen(GameState* owner) : MenuPlaceholder(owner, "OptionScreen") {}
    bool CanPopupQuery() override { return true; }
};

}  // namespace XGUI
