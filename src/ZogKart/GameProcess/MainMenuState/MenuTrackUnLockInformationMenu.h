// The unlocked-track notice, menu scene 17. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

class MenuTrackUnLockInformationMenu : public MenuPlaceholder {
public:
    explicit MenuTrackUnLockInformationMenu(GameState* owner) : MenuPlaceholder(owner, "MenuTrackUnLockInformationMenu") {}
};

