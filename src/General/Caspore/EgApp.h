// The application object: the game's implementation of the device's
// application interface. It switches to the title folder, creates the device
// services, the input listeners and the GL context, measures each frame's
// time step, steps and draws the game manager and swaps the buffers.
#pragma once
#include <cstdint>
#include <string>

#include "General/Base/SysApplication.h"
#include "Platform/AppInterface.h"

class VeskOpenGLConfig;
class MyPowerListener;
class MyBtnEventListener;
namespace Ossivant {
namespace Vesk {
class CKernelMPI;
class CEventMPI;
class CPowerMPI;
class CButtonMPI;
}  // namespace Vesk
}  // namespace Ossivant
namespace LTM {
class CSystem;
}

class EgApp : public CAppInterface, public sys::IApplication {
public:
    explicit EgApp(void* param);
    ~EgApp() override;
    EgApp(const EgApp&) = delete;
    EgApp& operator=(const EgApp&) = delete;

    void Enter() override;
    void Update() override;
    void Exit() override;
    void Suspend() override;
    void Resume() override;

    // Seconds since the device started (its millisecond clock / 1000).
    float getAbsoluteTime() const override;
    // Restarts the frame clock: totals cleared, next step measured from now.
    void resetTime() override;
    void swapBuffers() override;
    // Asks the application manager to leave, or to start the application at path.
    void popApp() override;
    void pushApp(const char* path) override;

    // The application as the system services see it (registered while it lives).
    uint32_t getSystemPlayerID() const override;
    float getTotalTime() const override { return totalTime; }
    float getStepTime() const override { return stepTime; }

    // Changes to the title folder, remembering where the process was.
    void PushWorkingPath();
    // Returns to the remembered folder (nothing when none is remembered).
    void PopWorkingPath();

    bool isSuspended() const { return suspended; }
    // Whether Enter completed and the game manager runs.
    bool isGameStarted() const { return gameStarted; }
    VeskOpenGLConfig* getGLConfig() const { return glConfig; }
    const std::string& getSavedPath() const { return savedPath; }

private:
    void createDevice();
    bool registerListeners();
    void unregisterListeners();
    void deleteDevice();
    void stopGameManager();

    // Fields, in their fixed order.
    VeskOpenGLConfig* glConfig = nullptr;
    Ossivant::Vesk::CKernelMPI* kernel = nullptr;
    Ossivant::Vesk::CEventMPI* events = nullptr;
    Ossivant::Vesk::CPowerMPI* power = nullptr;
    Ossivant::Vesk::CButtonMPI* buttons = nullptr;
    MyPowerListener* powerListener = nullptr;
    MyBtnEventListener* buttonListener = nullptr;
    uint64_t lastTime = 0;
    LTM::CSystem* system = nullptr;
    std::string savedPath;

public:
    // The application clock, read by the system services and the GUI clock.
    float totalTime = 0.0f;  // seconds since construction or resetTime
    float stepTime = 0.0f;   // seconds of the last measured step

private:
    bool suspended = false;
    // Set once Enter has initialised the game manager; a failed Enter leaves
    // it clear, and then neither Update nor Exit touches the game.
    bool gameStarted = false;
};

// The one application object (null before it is created and after it is destroyed).
EgApp* GetTheApp();
