// The kart selection page, menu scene 6. It runs in the quick-race or the
// tournament mode, set before it is pushed; the menu state sets its prompt
// suppression flag when it rebuilds the stack up to this page by itself.
// Until the page itself is built it is a plain screen with its name on which
// A chooses the first kart.
#pragma once
#include <cstdint>

#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"
#include "ZogKart/GameProcess/MainMenuState/IReturnMainMenuQuery.h"

enum EENTERKARTSELECTMODE : int32_t { EKSM_QUICK_RACE = 0, EKSM_TOURNAMENT = 1 };

namespace XGUI {

class KartSelectScreen : public MenuPlaceholder, public IReturnMainMenuQuery {
public:
    explicit KartSelectScreen(GameState* owner) : MenuPlaceholder(owner, "KartSelectScreen") {}
    bool CanPopupQuery() override { return true; }
    // A: the first kart (driver 0), on to the track page.
    bool InputMsgHandler(const InputMessage& msg) override;

    void SetEnterMode(EENTERKARTSELECTMODE mode) { mEnterMode = mode; }
    EENTERKARTSELECTMODE GetEnterMode() const { return mEnterMode; }

    // Set by the main menu state when it lands on this page without the page
    // prompt; kept for the page's entry, which does not read it yet.
    int mSuppressPrompt = 0;

private:
    EENTERKARTSELECTMODE mEnterMode = EKSM_QUICK_RACE;
};

}  // namespace XGUI
