// The music pack notice, menu scene 19. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

class MicroModsPopUpMenu : public MenuPlaceholder {
public:
    explicit MicroModsPopUpMenu(GameState* owner) : MenuPlaceholder(owner, "MicroModsPopUpMenu") {}
};

