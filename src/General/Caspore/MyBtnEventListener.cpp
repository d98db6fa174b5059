// Button and touch listener: the one path from device input events into the
// input manager.
#include "General/Caspore/MyBtnEventListener.h"

#include "General/Caspore/EgApp.h"
#include "General/InputSystem/InputManager.h"
#include "General/InputSystem/TPData.h"

using namespace Ossivant::Vesk;

namespace {

const tEventType kButtonGroups[] = {kAllButtonEvents, kAllTouchEvents};

bool isButtonEvent(tEventType type) { return (type & 0xfffff000u) == (kAllButtonEvents & 0xfffff000u); }

void storeTouch(const CTouchMessage& msg) {
    tTouchData touch = msg.GetTouchState();
    TPData data;
    data.x = touch.x;
    data.y = touch.y;
    data.touching = touch.touchState != 0;
    InputManager::instance()->getTouchScreen().setTpData(data);
}

void storeButtons(const CButtonMessage& msg) {
    InputManager::instance()->getGamePad().setKeyValue(msg.GetButtonState().buttonState);
}

}  // namespace

MyBtnEventListener::MyBtnEventListener() : IEventListener(kButtonGroups, 2) {}

tEventStatus MyBtnEventListener::Notify(const IEventMessage& msg) {
    EgApp* app = GetTheApp();
    if (app != nullptr && app->isSuspended()) return 1;
    mLastType = msg.GetEventType();
    if (mLastType == kTouchStateChanged)
        storeTouch(static_cast<const CTouchMessage&>(msg));
    else if (isButtonEvent(mLastType))
        // Only button messages carry a button state; other touch-group
        // events have nothing to store.
        storeButtons(static_cast<const CButtonMessage&>(msg));
    return 1;
}
