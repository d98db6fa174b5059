// Loads the game library with dlopen, calls CreateApp, enters the game and
// updates it once per 60 Hz tick, delivering scripted input (and, with a
// window, the keyboard and mouse, which can be recorded) between frames, then
// exits it, writes the run's outputs and unloads the library. Like the
// device, it ends the run when the game asks to leave.
#include "Platform/Host/HostRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <GLES/gl.h>
#include <boost/shared_ptr.hpp>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AppInterface.h"
#include "Platform/AppManager.h"
#include "Platform/AtomicFile.h"
#include "Platform/AudioMPI.h"
#include "Platform/AudioOutputs.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Display.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/MissingNames.h"
#include "Platform/Control/UnwrittenFiles.h"
#include "Platform/EventMPI.h"
#include "Platform/Host/FramePacer.h"
#include "Platform/Host/HostAudio.h"
#include "Platform/Host/HostDownloads.h"
#include "Platform/Host/HostFiles.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/PngWriter.h"
#include "Platform/LogFile.h"
#include "Platform/OpenGLConfig.h"
#include "Platform/PackageNames.h"
#include "Platform/SystemData.h"

namespace {

const double kFrameRate = 60.0;

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The game runs in its title folder, so relative names are resolved against
// the folder the host was started in.
std::string fromStartFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) + "/" + path : path;
}

// A folder given on the command line as the game will see it: its real path
// when it exists, else (a players' folder the game is yet to make) the path
// taken from the start folder, which a relative name would not be once the
// game runs in its title folder.
std::string absolutePath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : fromStartFolder(path);
}

std::string defaultLibrary() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "libQuorinZogKart.so";
    std::string exe(buffer, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + "libQuorinZogKart.so";
}

// A write's failure as a message ends: the path, where it leads when
// elsewhere, and the reason errno gives.
std::string notWritten(const std::string& path) {
    const int why = errno;
    return Platform::writeDestinationName(path) + ": " + Platform::whyNotWritten(why);
}

// Microseconds of the virtual clock from the run's start to its tick n.
uint64_t tickTime(long n) { return static_cast<uint64_t>(n * (1000000.0 / kFrameRate) + 0.5); }

// Runs on the virtual clock start at a whole second, whatever moment the
// process first read the clock, so that two runs of one input script read
// the same times.
void startVirtualClock() {
    Platform::Clock::setVirtual(true);
    const uint64_t now = Platform::Clock::nowMicroseconds();
    Platform::Clock::advance((now / 1000000u + 1u) * 1000000u - now);
}

void configureDevice(const HostOptions& o, const std::string& title) {
    CSystemData* data = CSystemData::Instance();
    data->SetCurrentTitlePath(title);
    const std::string profileRoot = o.profileDir.empty() ? title + "/Profiles" : absolutePath(o.profileDir);
    data->SetDataProfileRoot(profileRoot);
    // No write is pending as a title starts: a write's temporary file there
    // was left by a run killed while it saved.
    removeUnfinishedWrites(profileRoot);
    data->SetMDLsPath(o.mdlsDir.empty() ? title + "/MDLs" : absolutePath(o.mdlsDir));
    CAppManager::Instance()->Reset();
    CLogFile::Instance()->Clear();
    if (o.realTime) Platform::Clock::setVirtual(false);
    else startVirtualClock();
    Platform::Audio::setOutputFiles(fromStartFolder(o.audioLog), fromStartFolder(o.audioMix));
    // The audio files wait until the game is gone (runCreated).
    Platform::Audio::holdOutputs(true);
    Platform::MissingNames::clear();
    Platform::UnwrittenFiles::clear();
    // The device makes the current player's game-data folder before a title runs.
    preparePlayersFolder(data->GetLocalDataPath().raw());
}

// The downloaded content folder as the device's download list, read once
// the title's application object has handed down the longest package name
// it knows; a title that knows none matches no download, and the host says
// so.
void listDownloads() {
    const size_t longestName = Platform::PackageNames::longest();
    const LTM::tPlayerID player = LTM::CSystem().GetCurrentPlayerID();
    if (longestName == 0) {
        LTM::CMicroDownloads::SetDownloads(player, {});
        std::fprintf(stderr, "qzk_host: the game handed down no longest package name: no downloads are listed\n");
        return;
    }
    std::string problems;
    readDownloads(CSystemData::Instance()->GetMDLsPath().raw(), player, longestName, problems);
    if (!problems.empty()) std::fputs(problems.c_str(), stderr);
}

// The learning-log records of the run as text in the profile folder: the
// device's log, then the application's; false when one was not written.
bool writeLearningLogs(const HostOptions& o) {
    std::string root = (o.profileDir.empty() ? absolutePath(o.titleDir) + "/Profiles" : absolutePath(o.profileDir)) + "/";
    const char* names[2] = {"learninglog-device.txt", "learninglog-app.txt"};
    CLogFile* files[2] = {CLogFile::Instance(), CAppManager::Instance()->GetLogFile()};
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        std::string path = root + names[i];
        std::string why;
        if (files[i]->WriteText(path, why)) continue;
        std::fprintf(stderr, "qzk_host: cannot write %s: %s\n", Platform::writeDestinationName(path).c_str(),
                     why.c_str());
        ok = false;
    }
    return ok;
}

// The game's own files that it could not write (it said why) are named
// again; false when there is one, so that the run fails as for the host's
// own outputs.
bool reportUnwrittenGameFiles() {
    const std::vector<std::string> paths = Platform::UnwrittenFiles::paths();
    for (const std::string& path : paths) std::fprintf(stderr, "qzk_host: the game could not write %s\n", path.c_str());
    return paths.empty();
}

void printGlInfo() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    std::printf("GL renderer: %s\nGL version: %s\n", renderer ? reinterpret_cast<const char*>(renderer) : "(none)",
                version ? reinterpret_cast<const char*>(version) : "(none)");
    std::fflush(stdout);
}

// The file a saved frame goes to: the prefix and the frame's number.
std::string framePath(const std::string& prefix, long f) {
    char name[32];
    std::snprintf(name, sizeof name, "_%05ld.png", f);
    return prefix + name;
}

bool saveFrame(const std::string& prefix, long f) {
    const std::string path = framePath(prefix, f);
    std::string error;
    if (!saveFramePng(path, Platform::Display::kWidth, Platform::Display::kHeight, error)) {
        std::fprintf(stderr, "qzk_host: %s\n", error.c_str());
        return false;
    }
    std::printf("saved frame %ld as %s\n", f, path.c_str());
    return true;
}

// The run's frames. Every buffer swap the game makes is a frame with its own
// number, in its frame step or outside it (its loading screen while it
// enters); a step in which it swaps nothing (suspended, or nothing drawn)
// takes a number too, as a frame that is not drawn. Frames are saved, shown
// in the window (paced on the real clock) and followed by their sound.
struct Frames {
    const HostOptions& o;
    std::string prefix;
    HostWindow* window = nullptr;
    HostAudio* audio = nullptr;
    FramePacer* pacer = nullptr;
    long next = 0;  // the number of the next frame
    bool ok = true;

    static void swapped(void* self) { static_cast<Frames*>(self)->drawn(); }
    void drawn() {
        // The game's entry (its loading screen) is played whole even when
        // it draws more frames than the run has: those are not the run's.
        if (next >= o.frames) return;
        if (window != nullptr) pacer->waitFor(Platform::Clock::nowMicroseconds());
        if (o.saveFrames.count(next) != 0) ok = saveFrame(prefix, next) && ok;
        if (window != nullptr) window->showFrame();
        if (audio != nullptr) audio->pump();
        ++next;
    }
    void notDrawn(const char* why) {
        if (o.saveFrames.count(next) != 0) {
            std::fprintf(stderr, "qzk_host: frame %ld is not drawn: %s\n", next, why);
            ok = false;
        }
        if (audio != nullptr) audio->pump();
        ++next;
    }
};

// Hands one input event to the game, as the device does between frames;
// suspend and resume act at once, after the input queued before them.
void deliver(const ScriptEvent& e, CAppInterface& app, bool& suspended) {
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

// The input before one frame: the window's events and the caller's, then
// the script's of that frame (and of earlier ones passed while the game
// entered), each recorded with the frame's number; then they are
// dispatched.
struct Input {
    const std::vector<ScriptEvent>& script;
    size_t nextScripted = 0;
    std::vector<ScriptEvent> fromWindow{};
    std::vector<ScriptEvent> recorded{};
    bool suspended = false;

    void play(long frame, CAppInterface& app) {
        for (const ScriptEvent& e : fromWindow) take(e, frame, app);
        fromWindow.clear();
        for (; nextScripted < script.size() && script[nextScripted].frame <= frame; ++nextScripted)
            take(script[nextScripted], frame, app);
        Platform::Events::dispatch();
    }
    void take(ScriptEvent e, long frame, CAppInterface& app) {
        e.frame = frame;
        recorded.push_back(e);
        deliver(e, app, suspended);
    }
};

bool writeRecording(const std::string& path, const std::vector<ScriptEvent>& events) {
    const std::string text =
        "# A play recorded in the window of qzk_host; play it again with --input.\n" + formatInputScript(events);
    FILE* f = fopenAtomic(path.c_str(), "w");
    bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f != nullptr) ok = fcloseAtomic(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "qzk_host: cannot write the recorded play %s\n", notWritten(path).c_str());
    return ok;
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
// then Exit. The clock moves by one 60 Hz tick before each step. False when a
// frame asked for could not be saved, or a learning log or the recording not
// written.
bool runApp(CAppInterface& app, const HostOptions& o, const std::vector<ScriptEvent>& script, HostWindow* window,
            HostAudio* audio, HostFrameInput* caller, std::vector<ScriptEvent>* delivered, long& framesRun) {
    FramePacer pacer;
    Frames frames{o, fromStartFolder(o.pngPrefix), window, audio, &pacer};
    Input input{script};
    const int popsAtStart = CAppManager::Instance()->PopCount();
    pacer.start(o.realTime ? 0 : Platform::Clock::nowMicroseconds());
    Platform::Display::setSwapObserver(&Frames::swapped, &frames);
    app.Enter();
    printGlInfo();
    const char* stopped = nullptr;
    for (long tick = 0; frames.next < o.frames; ++tick) {
        if (gameLeft(popsAtStart)) {
            stopped = "the game left";
            break;
        }
        if (window != nullptr && !window->takeEvents(input.fromWindow)) {
            stopped = "the window was closed";
            break;
        }
        if (caller != nullptr && !caller->eventsBefore(frames.next, input.fromWindow)) {
            stopped = "the input ended the run";
            break;
        }
        input.play(frames.next, app);
        Platform::Clock::advance(tickTime(tick + 1) - tickTime(tick));
        if (o.realTime) pacer.waitFor(tickTime(tick + 1));
        else if (window != nullptr) pacer.waitFor(Platform::Clock::nowMicroseconds());
        if (input.suspended) {  // the device does not update a suspended application
            frames.notDrawn("the game is suspended");
            continue;
        }
        const long before = frames.next;
        app.Update();
        if (frames.next == before) frames.notDrawn("the game drew nothing");
    }
    Platform::Display::setSwapObserver(nullptr, nullptr);
    framesRun = frames.next;
    bool ok = frames.ok;
    if (stopped != nullptr) {
        std::printf("%s after %ld frames\n", stopped, framesRun);
        ok = reportUnreached(o, framesRun, stopped) && ok;
    }
    if (input.suspended) app.Resume();
    CAppManager::Instance()->SetExitCode(static_cast<int8_t>(o.exitCode));
    app.Exit();
    if (audio != nullptr) audio->finish();
    ok = writeLearningLogs(o) && ok;
    if (!o.recordScript.empty()) ok = writeRecording(fromStartFolder(o.recordScript), input.recorded) && ok;
    if (delivered != nullptr) *delivered = input.recorded;
    return ok;
}

// The names the game asked for and did not find, written at exit.
bool writeMissingReport(const std::string& path) {
    const size_t count = Platform::MissingNames::lines().size();
    if (!Platform::MissingNames::write(path)) {
        std::fprintf(stderr, "qzk_host: cannot write the missing-name report %s\n", notWritten(path).c_str());
        return false;
    }
    std::printf("names not found: %zu, listed in %s\n", count, path.c_str());
    return true;
}

// The run of an application made by create, with the script already read;
// the application object goes before the caller unloads its library.
int runCreated(const HostOptions& o, HostCreateApp create, const std::vector<ScriptEvent>& script, HostWindow* window,
               HostAudio* audio, HostFrameInput* input, std::vector<ScriptEvent>* delivered) {
    const std::string missingReport = fromStartFolder(o.missingReport);
    configureDevice(o, absolutePath(o.titleDir));
    bool ok;
    long framesRun = 0;
    {
        boost::shared_ptr<CAppInterface> app = create(nullptr);
        listDownloads();
        ok = runApp(*app, o, script, window, audio, input, delivered, framesRun);
    }
    std::printf("ran %ld frames\n", framesRun);
    ok = reportUnwrittenGameFiles() && ok;
    // The host's own outputs come once the game is gone and its files are
    // written: none of them (a FIFO that waits for its reader) holds the
    // player's progress back.
    if (!missingReport.empty()) ok = writeMissingReport(missingReport) && ok;
    Platform::Audio::holdOutputs(false);
    Platform::Audio::writeOutputs();
    // The audio stand-in said what it could not write.
    if (Platform::Audio::outputFailed()) ok = false;
    return ok ? 0 : 4;
}

// The title folder and the input script, checked and read before anything
// is loaded; 0, or the exit status of the refusal.
int readRunInput(const HostOptions& o, std::vector<ScriptEvent>& script) {
    if (!isDirectory(o.titleDir)) {
        std::fprintf(stderr, "qzk_host: title folder not found: %s\n", o.titleDir.c_str());
        return 2;
    }
    std::string error;
    if (!o.inputScript.empty() && !loadInputScript(o.inputScript, script, error)) {
        std::fprintf(stderr, "qzk_host: bad input script: %s\n", error.c_str());
        return 2;
    }
    // The files written at the run's end, checked before it starts.
    const std::pair<const std::string*, const char*> outputs[] = {{&o.missingReport, "missing-name report"},
                                                                  {&o.audioLog, "audio log"},
                                                                  {&o.audioMix, "audio mix"},
                                                                  {&o.recordScript, "recorded play"}};
    std::vector<std::pair<std::string, const char*>> files;
    for (const auto& [path, what] : outputs)
        if (!path->empty()) files.emplace_back(fromStartFolder(*path), what);
    for (long f : o.saveFrames) files.emplace_back(framePath(fromStartFolder(o.pngPrefix), f), "saved frame");
    for (const auto& [path, what] : files)
        if (!canWriteFile(path, what, error)) {
            std::fprintf(stderr, "qzk_host: %s\n", error.c_str());
            return 2;
        }
    return 0;
}

}  // namespace

int runHost(const HostOptions& o) {
    std::vector<ScriptEvent> script;
    if (const int refused = readRunInput(o, script)) return refused;
    std::string error;
    std::string library = o.library.empty() ? defaultLibrary() : o.library;
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "qzk_host: cannot load the game library %s: %s\n", library.c_str(), why ? why : "");
        return 3;
    }
    auto create = reinterpret_cast<HostCreateApp>(dlsym(handle, "CreateApp"));
    if (create == nullptr) {
        std::fprintf(stderr, "qzk_host: %s has no CreateApp entry\n", library.c_str());
        dlclose(handle);
        return 3;
    }
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<HostAudio> audio;
    if (o.window) {
        window = std::make_unique<HostWindow>();
        if (!window->open(error)) {
            std::fprintf(stderr, "qzk_host: %s\n", error.c_str());
            dlclose(handle);
            return 2;
        }
        audio = std::make_unique<HostAudio>();
        if (!audio->open(error)) {
            std::printf("qzk_host: %s; the play goes on silent\n", error.c_str());
            audio.reset();
        }
    }
    const int status = runCreated(o, create, script, window.get(), audio.get(), nullptr, nullptr);
    dlclose(handle);
    return status;
}

int runHostApp(const HostOptions& o, HostCreateApp create, HostFrameInput* input, std::vector<ScriptEvent>* delivered) {
    std::vector<ScriptEvent> script;
    if (const int refused = readRunInput(o, script)) return refused;
    return runCreated(o, create, script, nullptr, nullptr, input, delivered);
}
