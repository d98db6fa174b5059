// The quick race pause page, menu scene 3. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class QuickRacePauseMenu : public MenuPlaceholder {
public:
    explicit QuickRacePauseMenu(GameState* owner) : MenuPlaceholder(owner, "QuickRacePauseMenu") {}
};

}  // namespace XGUI
