// The game's button listener for the kart tests: stores the device's button
// masks in the input manager, so that mask scripts posted as device events
// reach the player's controller.
#pragma once
#include "General/InputSystem/InputManager.h"
#include "Platform/EventMPI.h"

namespace kartpad {

class PadListener : public Ossivant::Vesk::IEventListener {
public:
    PadListener() : IEventListener(kGroups, 1) {}
    Ossivant::Vesk::tEventStatus Notify(const Ossivant::Vesk::IEventMessage& msg) override {
        const auto& button = static_cast<const Ossivant::Vesk::CButtonMessage&>(msg);
        InputManager::instance()->getGamePad().setKeyValue(button.GetButtonState().buttonState);
        return 0;
    }

private:
    static constexpr Ossivant::Vesk::tEventType kGroups[1] = {Ossivant::Vesk::kAllButtonEvents};
};

}  // namespace kartpad
