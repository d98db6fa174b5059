// The application object's life cycle: entering, the frame step, suspend,
// resume and exit, over the device's services.
#include "General/Caspore/EgApp.h"

#include <cstdio>
#include <cstring>

#include <GLES/gl.h>

#include "General/Base/File.h"
#include "General/Base/Singleton.h"
#include "General/Base/Sys.h"
#include "General/Caspore/MyBtnEventListener.h"
#include "General/Caspore/MyPowerListener.h"
#include "General/Debug/Trace.h"
#include "Platform/AppManager.h"
#include "Platform/EventMPI.h"
#include "Platform/KernelMPI.h"
#include "Platform/LTM.h"
#include "Platform/OpenGLConfig.h"
#include "Platform/PackageNames.h"
#include "Platform/SystemData.h"
#include "Platform/WorkingPath.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "ZogKart/GameProcess/AppGameManager.h"

using namespace Ossivant::Vesk;

namespace {

// Set by the constructor and cleared by the destructor, but only while it still points at the
// object being destroyed.
EgApp* gApp = nullptr;

// A manually managed singleton: Enter creates the game manager and stopGameManager destroys it.
typedef Singleton<AppGameManager, Tag_Singleton_Manual> GameManagerSingleton;

}  // namespace

EgApp* GetTheApp() { return gApp; }

EgApp::EgApp(void*) {
    gApp = this;
    system = new LTM::CSystem;
    sys::registerApplication(this);
    // The device lists downloads by the names this title knows.
    Platform::PackageNames::setLongest(WnMicroMod::longestPackageName());
}

EgApp::~EgApp() {
    // Device objects left by an application that was never exited.
    unregisterListeners();
    deleteDevice();
    if (gApp == this) gApp = nullptr;
    sys::withdrawApplication(this);
    delete system;
}

void EgApp::PushWorkingPath() {
    // Remembered so PopWorkingPath can go back; if it is empty, PopWorkingPath does nothing.
    savedPath = Platform::WorkingPath::current();
    std::printf("current path is %s\r\n", savedPath.c_str());

    std::string title = CSystemData::Instance()->GetCurrentTitlePath().raw();
    if (!Platform::WorkingPath::change(title)) TRACE("cannot change to the title folder %s\n", title.c_str());
    std::printf("set current path to %s\r\n", Platform::WorkingPath::current().c_str());
    // File paths are rooted at the title folder even when changing the working folder failed.
    File::setRootPath(title.c_str());
}

void EgApp::PopWorkingPath() {
    if (savedPath.empty()) return;
    if (!Platform::WorkingPath::change(savedPath)) TRACE("cannot return to %s\n", savedPath.c_str());
    std::printf("resume path to %s \r\n", savedPath.c_str());
}

void EgApp::createDevice() {
    kernel = new CKernelMPI;
    power = new CPowerMPI;
    events = new CEventMPI;
    buttons = new CButtonMPI;
    powerListener = new MyPowerListener;
    buttonListener = new MyBtnEventListener;
    glConfig = new VeskOpenGLConfig(4, 12);
}

bool EgApp::registerListeners() {
    // Either failure returns false with the devices still created; Enter stops before the game
    // manager starts, and Exit or the destructor still deletes them.
    if (events->RegisterEventListener(powerListener, 0) != kNoErr) {
        TRACE("FAILURE to load event manager!\n");
        return false;
    }
    if (buttons->RegisterEventListener(buttonListener) != kNoErr) {
        TRACE("FAILURE to load button server!\n");
        return false;
    }
    return true;
}

void EgApp::Enter() {
    PushWorkingPath();
    createDevice();
    // On failure gameStarted stays false, so Update draws nothing and Exit skips the game's
    // tear-down.
    if (!registerListeners()) return;
    // Reading the clock here makes the first frame's step the time since Enter, not since the
    // device started.
    lastTime = kernel->GetElapsedTimeAsUSecs();
    GameManagerSingleton::create()->Initialize();
    gameStarted = true;
}

void EgApp::Update() {
    if (!gameStarted) return;
    uint64_t now = kernel->GetElapsedTimeAsUSecs();
    // Unsigned microseconds; for example, a delta of 16667 gives a step of 0.016667 seconds.
    uint64_t delta = now - lastTime;
    lastTime = now;
    stepTime = static_cast<float>(static_cast<float>(delta) / 1000000.0);
    totalTime += stepTime;
    // A step of a microsecond or less skips the update, the drawing and the swap; lastTime has
    // already moved on, so the next step does not include that time.
    if (stepTime <= 1e-6f) return;

    Fixed step(stepTime);  // x 4096, rounded half away from zero
    AppGameManager* gm = GameManagerSingleton::instance();
    // When the update returns false, the screen is cleared to opaque black instead of rendered;
    // the buffers are swapped either way.
    if (gm->Update(step)) {
        gm->Render();
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    swapBuffers();
}

// Maps the application manager's exit code to the game's exit reasons, then
// tears the game down. Only a game that Enter started is torn down: the
// tear-down saves the player's data, which an unstarted game does not hold.
void EgApp::stopGameManager() {
    if (gameStarted) {
        AppGameManager* gm = GameManagerSingleton::instance();
        int8_t code = CAppManager::Instance()->GetExitCode();
        // These three exit codes set the reasons 5 and 3; any other code sets only the title
        // reason to 1 and leaves the activity reason unchanged.
        if (code == 2 || code == 3 || code == 6) {
            gm->mActivityExitReason = 5;
            gm->mTitleExitReason = 3;
        } else {
            gm->mTitleExitReason = 1;
        }
        gm->Destroy();
    }
    GameManagerSingleton::destroy();
    gameStarted = false;
}

void EgApp::unregisterListeners() {
    // The null checks let this run from both Exit and the destructor, whether before createDevice
    // or after deleteDevice.
    if (events != nullptr && powerListener != nullptr) events->UnregisterEventListener(powerListener);
    if (buttons != nullptr && buttonListener != nullptr) buttons->UnregisterEventListener(buttonListener);
}

void EgApp::deleteDevice() {
    // Each pointer is set to null, so a later call from the destructor after Exit deletes nothing
    // twice.
    delete glConfig;
    glConfig = nullptr;
    delete powerListener;
    powerListener = nullptr;
    delete buttonListener;
    buttonListener = nullptr;
    delete kernel;
    kernel = nullptr;
    delete power;
    power = nullptr;
    delete events;
    events = nullptr;
    delete buttons;
    buttons = nullptr;
}

void EgApp::Exit() {
    // The game is torn down while the devices and the GL config still exist; listeners are
    // unregistered before their objects are deleted.
    stopGameManager();
    unregisterListeners();
    deleteDevice();
    PopWorkingPath();
}

void EgApp::Suspend() {
    // Suspend only returns to the remembered folder; the button listener drops input while
    // suspended is set.
    PopWorkingPath();
    suspended = true;
}

void EgApp::Resume() {
    PushWorkingPath();
    // Restarting the frame clock keeps the time spent suspended out of the next step.
    if (kernel != nullptr) lastTime = kernel->GetElapsedTimeAsUSecs();
    suspended = false;
}

float EgApp::getAbsoluteTime() const {
    // A local kernel object answers when the device objects do not exist, which is before Enter or
    // after Exit.
    CKernelMPI fallback;
    const CKernelMPI* k = kernel != nullptr ? kernel : &fallback;
    return static_cast<float>(k->GetElapsedTimeAsMSecs() / 1000.0);
}

uint32_t EgApp::getSystemPlayerID() const {
    return system->GetCurrentPlayerID();
}

void EgApp::resetTime() {
    CKernelMPI fallback;
    lastTime = (kernel != nullptr ? kernel : &fallback)->GetElapsedTimeAsUSecs();
    totalTime = 0.0f;
    stepTime = 0.0f;
}

void EgApp::swapBuffers() {
    if (glConfig != nullptr) eglSwapBuffers(glConfig->GetDisplay(), glConfig->GetSurface());
}

void EgApp::popApp() { sys::popApp(); }

void EgApp::pushApp(const char* path) { CAppManager::Instance()->PushApp(Glib::ustring(path), nullptr); }
