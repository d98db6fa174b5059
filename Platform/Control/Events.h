// The event stand-in's controls, for the host and tests only (the game sees
// the device interface in Platform/EventMPI.h): queueing button, touch and
// power events, dispatching them between frames, and failing registration.
#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/EventMPI.h"

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Events {

enum class Service { Event, Button };

// Result that the service's RegisterEventListener returns from now on
// (0 = success, the default; anything else = failure, nothing registered).
void setRegisterResult(Service service, Ossivant::Vesk::tErrType result);

// Queue an event for the next dispatch.
void postButton(uint32_t mask);
void postTouch(uint16_t state, int16_t x, int16_t y);
void postPower(Ossivant::Vesk::tPowerState state);

// Delivers every queued event, in order, to each registered listener whose
// groups include the event; returns the number of Notify calls made.
size_t dispatch();

size_t pendingCount();
size_t listenerCount();
// Forgets queued events and listeners and restores successful registration.
void reset();

}  // namespace Events
}  // namespace Platform

#pragma GCC visibility pop
