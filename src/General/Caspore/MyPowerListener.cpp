// Power listener: remembers the event type and reads the power state of a
// power-state change without acting on it.
#include "General/Caspore/MyPowerListener.h"

using namespace Ossivant::Vesk;

namespace {
const tEventType kPowerGroups[] = {kAllPowerEvents};
}

MyPowerListener::MyPowerListener() : IEventListener(kPowerGroups, 1) {}

tEventStatus MyPowerListener::Notify(const IEventMessage& msg) {
    mLastType = msg.GetEventType();
    if (mLastType == kPowerStateChanged) {
        tPowerState state = static_cast<const CPowerMessage&>(msg).GetPowerState();
        (void)state;  // no power event changes the game's behaviour
    }
    return 1;
}
