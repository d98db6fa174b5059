// The track selection page, menu scene 5. Until the page itself is built it
// is a plain screen with its name on which A chooses track 0.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

namespace XGUI {
class TrackSelectScreen : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit TrackSelectScreen(GameState* owner) : MenuPlaceholder(owner, "TrackSelectScreen") {}
    bool CanPopupQuery() override { return true; }
    // A: track 0, on to the track preview page.
    bool InputMsgHandler(const InputMessage& msg) override;
};

}  // namespace XGUI
