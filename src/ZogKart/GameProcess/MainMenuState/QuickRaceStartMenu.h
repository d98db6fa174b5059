// The quick race start page, menu scene 2. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class QuickRaceStartMenu : public MenuPlaceholder {
public:
    explicit QuickRaceStartMenu(GameState* owner) : MenuPlaceholder(owner, "QuickRaceStartMenu") {}
};

}  // namespace XGUI
