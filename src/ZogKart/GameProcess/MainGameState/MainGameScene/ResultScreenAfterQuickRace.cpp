// The plain result page's way back to the front end.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameProcess/MainGameState/FrontEndReturn.h"

namespace XGUI {

void ResultScreenAfterQuickRace::EnterScene(RDataStreamShell&) {
    mShownTime = Fixed();
    mLeft = false;
}

bool ResultScreenAfterQuickRace::Update(Fixed dt) {
    mShownTime = mShownTime + dt;
    if (mShownTime.raw() >= kLeaveTime) leave();
    return true;
}

bool ResultScreenAfterQuickRace::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) {
        if (!mLeft) UIPlayCue("ui_select");
        leave();
    }
    return true;
}

void ResultScreenAfterQuickRace::leave() {
    if (mLeft) return;
    mLeft = true;
    FrontEndReturn::Return(0);
}

}  // namespace XGUI
