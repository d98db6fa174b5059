// Loads the game library with dlopen, calls CreateApp, enters the game and
// updates it once per frame, delivering scripted input (and, with a window,
// the keyboard and mouse) between frames, then exits it and unloads the
// library. Like the device, it ends the run when the game asks to leave.
#include "Platform/Host/HostRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <GLES/gl.h>
#include <boost/shared_ptr.hpp>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AppInterface.h"
#include "Platform/AppManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/MissingNames.h"
#include "Platform/EventMPI.h"
#include "Platform/LogFile.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/PngWriter.h"
#include "Platform/OpenGLConfig.h"
#include "Platform/SystemData.h"
#include "Platform/Control/Events.h"

namespace {

typedef boost::shared_ptr<CAppInterface> (*CreateAppFunc)(void*);

const double kFrameRate = 60.0;

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string absolutePath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

std::string defaultLibrary() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "libQuorinZogKart.so";
    std::string exe(buffer, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + "libQuorinZogKart.so";
}

// Microseconds of the virtual clock at which frame f is updated.
uint64_t frameTime(long f) { return static_cast<uint64_t>(f * (1000000.0 / kFrameRate) + 0.5); }

// The game runs in its title folder, so relative names are resolved against
// the folder the host was started in.
std::string fromStartFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) + "/" + path : path;
}

void configureDevice(const HostOptions& o, const std::string& title) {
    CSystemData* data = CSystemData::Instance();
    data->SetCurrentTitlePath(title);
    data->SetDataProfileRoot(o.profileDir.empty() ? title + "/Profiles" : absolutePath(o.profileDir));
    data->SetMDLsPath(o.mdlsDir.empty() ? title + "/MDLs" : absolutePath(o.mdlsDir));
    CAppManager::Instance()->Reset();
    CLogFile::Instance()->Clear();
    Platform::Clock::setVirtual(!o.realTime);
    Platform::Audio::setOutputFiles(fromStartFolder(o.audioLog), fromStartFolder(o.audioMix));
    Platform::MissingNames::clear();
    // The device makes the current player's game-data folder before a title runs.
    std::error_code ec;
    std::filesystem::create_directories(data->GetLocalDataPath().raw(), ec);
}

// The learning-log records of the run as text in the profile folder: the
// device's log, then the application's.
void writeLearningLogs(const HostOptions& o) {
    std::string root = (o.profileDir.empty() ? absolutePath(o.titleDir) + "/Profiles" : absolutePath(o.profileDir)) + "/";
    const char* names[2] = {"learninglog-device.txt", "learninglog-app.txt"};
    CLogFile* files[2] = {CLogFile::Instance(), CAppManager::Instance()->GetLogFile()};
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    for (int i = 0; i < 2; ++i) {
        std::string path = root + names[i];
        if (!files[i]->WriteText(path)) std::fprintf(stderr, "qzk_host: cannot write %s\n", path.c_str());
    }
}

void printGlInfo() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    std::printf("GL renderer: %s\nGL version: %s\n", renderer ? reinterpret_cast<const char*>(renderer) : "(none)",
                version ? reinterpret_cast<const char*>(version) : "(none)");
    std::fflush(stdout);
}

// Delivers the script's events for frame f; suspend and resume act at once.
void playScript(const std::vector<ScriptEvent>& script, size_t& next, long f, CAppInterface& app, bool& suspended) {
    for (; next < script.size() && script[next].frame <= f; ++next) {
        const ScriptEvent& e = script[next];
        switch (e.kind) {
        case ScriptEvent::Button: Platform::Events::postButton(e.mask); break;
        case ScriptEvent::Touch: Platform::Events::postTouch(e.state, e.x, e.y); break;
        case ScriptEvent::Suspend:
            Platform::Events::dispatch();
            if (!suspended) app.Suspend();
            suspended = true;
            break;
        case ScriptEvent::Resume:
            Platform::Events::dispatch();
            if (suspended) app.Resume();
            suspended = false;
            break;
        }
    }
    Platform::Events::dispatch();
}

bool saveFrame(const std::string& prefix, long f) {
    char name[32];
    std::snprintf(name, sizeof name, "_%05ld.png", f);
    std::string path = prefix + name;
    std::string error;
    if (!saveFramePng(path, Platform::Display::kWidth, Platform::Display::kHeight, error)) {
        std::fprintf(stderr, "qzk_host: %s\n", error.c_str());
        return false;
    }
    std::printf("saved frame %ld as %s\n", f, path.c_str());
    return true;
}

// Waits for the real clock's next frame time. A frame that overran is not made
// up by rushing the ones after it.
void waitForFrame(std::chrono::steady_clock::time_point& deadline, long f) {
    deadline += std::chrono::microseconds(frameTime(f + 1) - frameTime(f));
    auto now = std::chrono::steady_clock::now();
    if (deadline < now)
        deadline = now;
    else
        std::this_thread::sleep_until(deadline);
}

// Whether the game has asked the device to leave it since the run began.
bool gameLeft(int popsAtStart) { return CAppManager::Instance()->PopCount() != popsAtStart; }

// Frames asked for that the run never reached are reported; false if any.
bool reportUnreached(const HostOptions& o, long framesRun, const char* why) {
    auto first = o.saveFrames.lower_bound(framesRun);
    if (first == o.saveFrames.end()) return true;
    std::fprintf(stderr, "qzk_host: frame %ld is not drawn: %s after %ld frames\n", *first, why, framesRun);
    return false;
}

// Runs the application's whole life, as the device does: frames until the
// count is reached, the game asks to leave (popApp) or the window is closed,
// then Exit. False when a frame asked for could not be saved.
bool runApp(CAppInterface& app, const HostOptions& o, const std::vector<ScriptEvent>& script, HostWindow* window,
            long& framesRun) {
    bool ok = true;
    std::string prefix = fromStartFolder(o.pngPrefix);
    const int popsAtStart = CAppManager::Instance()->PopCount();
    app.Enter();
    printGlInfo();
    size_t next = 0;
    bool suspended = false;
    const char* stopped = nullptr;
    auto deadline = std::chrono::steady_clock::now();
    long f = 0;
    for (; f < o.frames; ++f) {
        if (gameLeft(popsAtStart)) {
            stopped = "the game left";
            break;
        }
        if (window != nullptr && !window->takeEvents()) {
            stopped = "the window was closed";
            break;
        }
        playScript(script, next, f, app, suspended);
        if (o.realTime)
            waitForFrame(deadline, f);
        else
            Platform::Clock::advance(frameTime(f + 1) - frameTime(f));
        if (suspended) {  // the device does not update a suspended application
            if (o.saveFrames.count(f) != 0) {
                std::fprintf(stderr, "qzk_host: frame %ld is not drawn: the game is suspended\n", f);
                ok = false;
            }
            continue;
        }
        app.Update();
        if (o.saveFrames.count(f) != 0) ok = saveFrame(prefix, f) && ok;
        if (window != nullptr) window->showFrame();
    }
    framesRun = f;
    if (stopped != nullptr) {
        std::printf("%s after %ld frames\n", stopped, f);
        ok = reportUnreached(o, f, stopped) && ok;
    }
    if (suspended) app.Resume();
    CAppManager::Instance()->SetExitCode(static_cast<int8_t>(o.exitCode));
    app.Exit();
    writeLearningLogs(o);
    return ok;
}

// The names the game asked for and did not find, written at exit.
bool writeMissingReport(const std::string& path) {
    const size_t count = Platform::MissingNames::lines().size();
    if (!Platform::MissingNames::write(path)) {
        std::fprintf(stderr, "qzk_host: cannot write the missing-name report %s\n", path.c_str());
        return false;
    }
    std::printf("names not found: %zu, listed in %s\n", count, path.c_str());
    return true;
}

}  // namespace

int runHost(const HostOptions& o) {
    const std::string missingReport = fromStartFolder(o.missingReport);
    if (!isDirectory(o.titleDir)) {
        std::fprintf(stderr, "qzk_host: title folder not found: %s\n", o.titleDir.c_str());
        return 2;
    }
    std::vector<ScriptEvent> script;
    std::string error;
    if (!o.inputScript.empty() && !loadInputScript(o.inputScript, script, error)) {
        std::fprintf(stderr, "qzk_host: bad input script: %s\n", error.c_str());
        return 2;
    }
    std::string library = o.library.empty() ? defaultLibrary() : o.library;
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "qzk_host: cannot load the game library %s: %s\n", library.c_str(), why ? why : "");
        return 3;
    }
    auto create = reinterpret_cast<CreateAppFunc>(dlsym(handle, "CreateApp"));
    if (create == nullptr) {
        std::fprintf(stderr, "qzk_host: %s has no CreateApp entry\n", library.c_str());
        dlclose(handle);
        return 3;
    }
    std::unique_ptr<HostWindow> window;
    if (o.window) {
        window = std::make_unique<HostWindow>();
        if (!window->open(error)) {
            std::fprintf(stderr, "qzk_host: %s\n", error.c_str());
            dlclose(handle);
            return 2;
        }
    }
    configureDevice(o, absolutePath(o.titleDir));
    bool ok;
    long framesRun = 0;
    {
        boost::shared_ptr<CAppInterface> app = create(nullptr);
        ok = runApp(*app, o, script, window.get(), framesRun);
    }  // the application object goes before its library
    dlclose(handle);
    window.reset();
    std::printf("ran %ld frames\n", framesRun);
    if (!missingReport.empty()) ok = writeMissingReport(missingReport) && ok;
    return ok ? 0 : 4;
}
