// The question before a track is bought, menu scene 16. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

class MenuConfirmToUnlockTrackMenu : public MenuPlaceholder {
public:
    explicit MenuConfirmToUnlockTrackMenu(GameState* owner) : MenuPlaceholder(owner, "MenuConfirmToUnlockTrackMenu") {}
};

