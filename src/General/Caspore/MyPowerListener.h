// Listener for the device's power events; it notes them and changes nothing.
#pragma once
#include <cstdint>

#include "Platform/EventMPI.h"

class MyPowerListener : public Ossivant::Vesk::IEventListener {
public:
    MyPowerListener();
    Ossivant::Vesk::tEventStatus Notify(const Ossivant::Vesk::IEventMessage& msg) override;

    uint32_t lastEventType() const { return mLastType; }

private:
    uint32_t mLastType = 0;
};
