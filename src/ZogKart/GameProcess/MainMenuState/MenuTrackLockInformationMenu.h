// The locked-track notice, menu scene 15. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

class MenuTrackLockInformationMenu : public MenuPlaceholder {
public:
    explicit MenuTrackLockInformationMenu(GameState* owner) : MenuPlaceholder(owner, "MenuTrackLockInformationMenu") {}
};

