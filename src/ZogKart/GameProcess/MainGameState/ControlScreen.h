// The controls help page: menu scene 8 and garage scene 7. Until the page
// itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class ControlScreen : public MenuPlaceholder {
public:
    explicit ControlScreen(GameState* owner) : MenuPlaceholder(owner, "ControlScreen") {}
};

}  // namespace XGUI
