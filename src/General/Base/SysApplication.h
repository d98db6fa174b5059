// What the system services need of the application object, which is built
// above them: the player its system object names, starting another
// application, and the application clock. The application object registers
// itself when it is created and withdraws when it is destroyed; with none
// registered the services fall back to the device (player) or answer 0.
#pragma once
#include <cstdint>

namespace sys {

class IApplication {
public:
    virtual uint32_t getSystemPlayerID() const = 0;
    // Asks the device to start the application at path, or to leave this one.
    virtual void pushApp(const char* path) = 0;
    virtual void popApp() = 0;
    // Seconds since start or resetTime, and the last frame step.
    virtual float getTotalTime() const = 0;
    virtual float getStepTime() const = 0;
    virtual void resetTime() = 0;
    // Seconds since the device started, and showing the frame drawn so far
    // (the loading screen draws between frames).
    virtual float getAbsoluteTime() const = 0;
    virtual void swapBuffers() = 0;

protected:
    ~IApplication() = default;
};

// Registers app (null withdraws). Withdrawing an application that is not the
// registered one changes nothing.
void registerApplication(IApplication* app);
void withdrawApplication(IApplication* app);
IApplication* application();

}  // namespace sys
