// The main menu page, menu scene 0: the bottom scene of the front end.
#pragma once
#include "ZogKart/GameProcess/MainMenuState/MenuPlaceholder.h"

namespace XGUI {

class MainMenuScene : public MenuPlaceholder {
public:
    explicit MainMenuScene(GameState* owner) : MenuPlaceholder(owner, "MainMenuScene") {}
    // The bottom page is never left with B.
    bool InputMsgHandler(const InputMessage&) override { return true; }
};

}  // namespace XGUI
