// The pause page of the garage and bonus rounds, garage scene 6. Until the
// page itself is built it is a plain screen with its name that B closes; it
// keeps which round paused it.
#pragma once
#include <cstdint>

#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {

class RovaDararPauseMenu : public MenuPlaceholder {
public:
    // Pause origins: the garage round page and the bonus round page.
    enum PauseOrigin : int32_t { ORIGIN_NONE = 0, ORIGIN_BONUS_ROUND = 1, ORIGIN_GARAGE_ROUND = 2 };

    explicit RovaDararPauseMenu(GameState* owner) : MenuPlaceholder(owner, "RovaDararPauseMenu") {}

    void SetPauseOrigin(int32_t origin) { mPauseOrigin = origin; }
    int32_t GetPauseOrigin() const { return mPauseOrigin; }

private:
    int32_t mPauseOrigin = ORIGIN_NONE;
};

}  // namespace XGUI
