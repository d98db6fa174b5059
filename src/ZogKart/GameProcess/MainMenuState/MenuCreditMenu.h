// The credits page, menu scene 20. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class MenuCreditMenu : public MenuPlaceholder {
public:
    explicit MenuCreditMenu(GameState* owner) : MenuPlaceholder(owner, "MenuCreditMenu") {}
};

}  // namespace XGUI
