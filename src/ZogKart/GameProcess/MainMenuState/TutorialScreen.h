// The driving-school lesson page, menu scene 4. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class TutorialScreen : public MenuPlaceholder {
public:
    explicit TutorialScreen(GameState* owner) : MenuPlaceholder(owner, "TutorialScreen") {}
};

}  // namespace XGUI
