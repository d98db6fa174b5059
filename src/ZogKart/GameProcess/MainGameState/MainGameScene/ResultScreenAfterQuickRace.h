// The race result page, scene 10 of the main game state, as a plain screen
// with its name until the page itself is built: A, or 5 s after it opened,
// goes back to the front end's main menu page, once per showing. B does
// nothing here: the result page has no way back into the race.
#pragma once
#include "General/Math/Fixed.h"
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {

class ResultScreenAfterQuickRace : public MenuPlaceholder {
public:
    static constexpr int32_t kLeaveTime = 5 * 4096;  // 5.0 s

    explicit ResultScreenAfterQuickRace(GameState* owner) : MenuPlaceholder(owner, "ResultScreenAfterQuickRace") {}

    void EnterScene(RDataStreamShell&) override;
    // Counts the shown time and leaves once it reaches 5.0 s.
    bool Update(Fixed dt) override;
    // A leaves; every message is taken.
    bool InputMsgHandler(const InputMessage& msg) override;

private:
    void leave();

    Fixed mShownTime;
    bool mLeft = false;
};

}  // namespace XGUI
