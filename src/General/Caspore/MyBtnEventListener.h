// Listener for the device's button and touch events: stores the latest
// button mask or touch sample in the input manager (never while the
// application is suspended). The game turns them into input once per frame.
#pragma once
#include <cstdint>

#include "Platform/EventMPI.h"

class MyBtnEventListener : public Ossivant::Vesk::IEventListener {
public:
    MyBtnEventListener();
    Ossivant::Vesk::tEventStatus Notify(const Ossivant::Vesk::IEventMessage& msg) override;

    uint32_t lastEventType() const { return mLastType; }

private:
    uint32_t mLastType = 0;
};
