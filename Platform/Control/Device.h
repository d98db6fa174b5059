// The device's services that an application reaches through Instance():
// the system data, the application manager, the device's log file and the
// milestone store. They start with the device (when the stand-in library is
// loaded, before any application) in that order and stop in reverse when it
// is unloaded; an Instance() without them stops the program naming the
// service. Tests stop and start them to check that.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Control {

// Makes the services that do not exist yet.
void startDevice();
// Deletes them, in reverse order; their state is lost.
void stopDevice();

}  // namespace Control

// Ends the program with "<service> used before the device started it".
[[noreturn]] void serviceMissing(const char* service);

}  // namespace Platform

#pragma GCC visibility pop
