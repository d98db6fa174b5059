// The host's window on a virtual X server (Xvfb): the window shows the frames
// the game drew, scaled up, and the keyboard and the mouse reach the game as
// the device's buttons and touch screen; the game leaving or the window being
// closed ends the run cleanly. The probe application stands in for the game.
// Skipped only when Xvfb is not installed.
#include <gtest/gtest.h>

#include <sstream>

#include <SDL2/SDL_keycode.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/HostWindow.h"
#include "Platform/Host/KeyMap.h"
#include "tests/Support/PngPictures.h"
#include "tests/Platform/Host/ProbeApp.h"
#include "tests/Support/TestSupport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// How long a wait for the host (its window, a frame, a line, its exit) lasts
// before it counts as failed. A wait ends as soon as what it waits for comes:
// the bound only decides how soon a broken run is reported. A sanitized host
// on a machine busy with other work takes minutes for the sample title's
// first 845 frames.
const auto kPatience = std::chrono::minutes(5);

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// A program started in the background, its output streams in one file, with
// the test's environment and the extra variables given ("NAME=VALUE"). It is
// stopped, if still running, when the object goes.
class Background {
public:
    Background(const std::string& program, const std::vector<std::string>& args, const std::string& output,
               const std::vector<std::string>& extraEnvironment = {}) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
        for (const std::string& e : extraEnvironment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Asked to end first (an X server then removes its socket and lock file),
    // killed when it does not within a few seconds.
    ~Background() {
        if (mPid <= 0) return;
        kill(mPid, SIGTERM);
        for (int i = 0; i < 250; ++i) {
            if (waitpid(mPid, nullptr, WNOHANG) == mPid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    bool started() const { return mPid > 0; }
    // The exit status once the program ended within the patience; -1 when it
    // ended abnormally, -2 when it is still running.
    int wait() {
        for (auto end = Clock::now() + kPatience; Clock::now() < end;) {
            int status = 0;
            pid_t done = waitpid(mPid, &status, WNOHANG);
            if (done == mPid) {
                mPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -2;
    }

private:
    pid_t mPid = -1;
};

// The X window whose name is name, below from; 0 when there is none.
Window findWindow(Display* d, Window from, const std::string& name) {
    char* found = nullptr;
    if (XFetchName(d, from, &found) != 0 && found != nullptr) {
        bool match = name == found;
        XFree(found);
        if (match) return from;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window result = 0;
    if (XQueryTree(d, from, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && result == 0; ++i) result = findWindow(d, children[i], name);
        if (children != nullptr) XFree(children);
    }
    return result;
}

class HostWindowTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const std::string xvfb = findProgram("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the host's window is not tested";
        xdotool = findProgram("xdotool");
        ASSERT_FALSE(xdotool.empty()) << "xdotool (Debian package xdotool) is needed to type into the window";
        startServer(xvfb);
        std::filesystem::create_directories(dir / "title");
    }
    void TearDown() override {
        if (display != nullptr) XCloseDisplay(display);
        server.reset();
        if (hadDisplay)
            setenv("DISPLAY", oldDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
        TempFolderTest::TearDown();
    }

    // Starts a virtual X server on a free display, which it names when ready.
    void startServer(const std::string& xvfb) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        // The server inherits the write end (not close-on-exec) to tell its display number.
        server = std::make_unique<Background>(
            xvfb, std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                          "-nolisten", "tcp"},
            path("xvfb.txt"));
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << qzk_test::readFile(path("xvfb.txt"));
        const char* old = std::getenv("DISPLAY");
        hadDisplay = old != nullptr;
        if (hadDisplay) oldDisplay = old;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "cannot connect to Xvfb on :" << number;
    }

    // Starts the host with the probe application in a window.
    std::unique_ptr<Background> startHost(const std::string& args) {
        std::vector<std::string> words = qzk_test::splitWords(
            "--window --title " + path("title") + " --library " + qzk_test::binaryDir() + "/libqzk_host_probe_app.so " +
            args);
        return std::make_unique<Background>(qzk_test::binaryDir() + "/qzk_host", words, path("host.txt"));
    }
    std::string hostOutput() const { return qzk_test::readFile(path("host.txt")); }

    // The probe prints "probe: update N" as it begins frame N, after the host
    // has shown frame N - 1 in the window. The last frame begun; -1 before any.
    long lastUpdate() const {
        const std::string out = hostOutput();
        const std::string mark = "probe: update ";
        size_t at = out.rfind(mark);
        return at == std::string::npos ? -1 : std::strtol(out.c_str() + at + mark.size(), nullptr, 10);
    }
    // Waits until the window has shown frame n (the probe has begun frame n + 1).
    bool waitForShown(long n) const {
        for (auto end = Clock::now() + kPatience; Clock::now() < end;) {
            if (lastUpdate() > n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Waits until the output holds text.
    bool waitForOutput(const std::string& text) const {
        for (auto end = Clock::now() + kPatience; Clock::now() < end;) {
            if (hostOutput().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The host's window, once it is shown.
    Window waitForWindow() {
        for (auto end = Clock::now() + kPatience; Clock::now() < end;) {
            Window w = findWindow(display, DefaultRootWindow(display), "QuorinZog Kart");
            XWindowAttributes a;
            if (w != 0 && XGetWindowAttributes(display, w, &a) != 0 && a.map_state == IsViewable) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    bool waitForFile(const std::string& name) const {
        for (auto end = Clock::now() + kPatience; Clock::now() < end;) {
            if (std::filesystem::exists(path(name))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // What the X server shows of the window, as 8-bit RGBA (opaque).
    qzk_test::PngPicture grab(Window w) const {
        qzk_test::PngPicture p;
        XWindowAttributes a;
        if (XGetWindowAttributes(display, w, &a) == 0) return p;
        XImage* image = XGetImage(display, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (image == nullptr) return p;
        p.width = a.width;
        p.height = a.height;
        p.hasAlpha = false;
        p.rgba.assign(static_cast<size_t>(a.width) * a.height * 4, 255);
        const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                unsigned long v = XGetPixel(image, x, y);
                for (int c = 0; c < 3; ++c) {
                    unsigned long m = masks[c];
                    int shift = m ? __builtin_ctzl(m) : 0;
                    p.rgba[(static_cast<size_t>(y) * a.width + x) * 4 + c] = static_cast<unsigned char>((v & m) >> shift);
                }
            }
        XDestroyImage(image);
        return p;
    }
    // Types or clicks through the X test extension, as a person would.
    void xdo(const std::string& args) const {
        EXPECT_EQ(qzk_test::runProgram(xdotool, qzk_test::splitWords(args)), 0) << "xdotool " << args;
    }
    // Asks the window to close, as a window manager does for its close button.
    void closeWindow(Window w) const {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, w, False, NoEventMask, &e);
        XFlush(display);
    }

    std::unique_ptr<Background> server;
    Display* display = nullptr;
    std::string xdotool;
    bool hadDisplay = false;
    std::string oldDisplay;
};

// Every window pixel against the saved frame's pixel it magnifies; the
// number of pixels that differ, with the first one described.
size_t countDifferences(const qzk_test::PngPicture& window, const qzk_test::PngPicture& frame, std::string& first) {
    const unsigned s = HostWindow::kScale;
    size_t differ = 0;
    for (unsigned y = 0; y < window.height; ++y)
        for (unsigned x = 0; x < window.width; ++x) {
            const unsigned char* w = window.at(x, y);
            const unsigned char* f = frame.at(x / s, y / s);
            if (w[0] == f[0] && w[1] == f[1] && w[2] == f[2]) continue;
            if (differ++ == 0)
                first = "window (" + std::to_string(x) + "," + std::to_string(y) + ") = " + std::to_string(w[0]) + " " +
                        std::to_string(w[1]) + " " + std::to_string(w[2]) + ", frame " + std::to_string(f[0]) + " " +
                        std::to_string(f[1]) + " " + std::to_string(f[2]);
        }
    return differ;
}

bool hasColour(const unsigned char* px, probe_app::Colour c) { return px[0] == c.r && px[1] == c.g && px[2] == c.b; }

}  // namespace

TEST_F(HostWindowTest, ShowsTheFramesAndPlaysTheKeyboardAndMouse) {
    // The scripted A press changes the probe's background from frame 20 on.
    put("input.txt", "20 button 0x10\n24 button 0\n");
    auto host = startHost("--input " + path("input.txt") + " --save-frame 60 --png-prefix " + path("shot"));
    ASSERT_TRUE(host->started());
    Window w = waitForWindow();
    ASSERT_NE(w, 0u) << hostOutput();
    ASSERT_TRUE(waitForFile("shot_00060.png")) << hostOutput();
    ASSERT_TRUE(waitForShown(60)) << hostOutput();  // frame 60 or a later one, drawn alike, is shown

    qzk_test::PngPicture frame;
    ASSERT_TRUE(qzk_test::readPng(path("shot_00060.png"), frame));
    ASSERT_EQ(frame.width, 320u);
    EXPECT_TRUE(hasColour(frame.at(200, 100), probe_app::background(1)));  // the scripted key was seen
    qzk_test::PngPicture shown = grab(w);
    ASSERT_EQ(shown.width, 320u * HostWindow::kScale);
    ASSERT_EQ(shown.height, 240u * HostWindow::kScale);
    std::string first;
    EXPECT_EQ(countDifferences(shown, frame, first), 0u) << first;

    // The mouse touches the screen in screen pixels: down, drag, and the
    // touch is drawn while held.
    const std::string id = std::to_string(w);
    xdo("mousemove --window " + id + " 301 151 mousedown 1 mousemove --window " + id + " 601 451");
    // The drag reaches the probe before some frame F, which draws it; the
    // frames begun by then are at most F, so F is shown once two more began.
    ASSERT_TRUE(waitForOutput("probe: touch 1 200 150\n")) << hostOutput();
    ASSERT_TRUE(waitForShown(lastUpdate() + 1)) << hostOutput();
    qzk_test::PngPicture touched = grab(w);
    ASSERT_EQ(touched.width, shown.width);
    EXPECT_TRUE(hasColour(touched.at(3 * 200 + 1, 3 * 150 + 1), probe_app::kTouch));
    EXPECT_TRUE(hasColour(touched.at(3 * 200 - 3 * (probe_app::kTouchHalf + 1), 3 * 150 + 1), probe_app::background(1)));
    xdo("mouseup 1");

    // Keys reach the game as buttons; a tap of B shorter than a frame still
    // lasts one, and makes the probe leave.
    xdo("key --delay 100 Up h Return");
    xdo("key --delay 0 b");
    EXPECT_EQ(host->wait(), 0) << hostOutput();
    const std::string out = hostOutput();
    for (const char* seen : {"probe: touch 1 100 50\n", "probe: touch 1 200 150\n", "probe: touch 0 200 150\n",
                             "probe: popApp\n", "the game left after", "probe: exit code 0\n"})
        EXPECT_NE(out.find(seen), std::string::npos) << seen << "\n" << out;
    // Up, h, Return, then b: a loaded machine may deliver the next key's press
    // before the last one's release reaches a frame (masks such as 0x201), so
    // each key's bit is looked for, in the order pressed, not exact masks.
    std::vector<unsigned> masks;
    const std::string mark = "probe: buttons 0x";
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1))
        masks.push_back(static_cast<unsigned>(std::strtoul(out.c_str() + at + mark.size(), nullptr, 16)));
    const auto firstWith = [&masks](unsigned bit) {
        return std::find_if(masks.begin(), masks.end(), [bit](unsigned m) { return (m & bit) != 0; }) - masks.begin();
    };
    const long count = static_cast<long>(masks.size());
    for (unsigned bit : {0x1u, 0x200u, 0x10u, 0x20u})
        EXPECT_LT(firstWith(bit), count) << std::hex << bit << "\n" << out;
    EXPECT_LE(firstWith(0x1u), firstWith(0x200u)) << out;
    EXPECT_LE(firstWith(0x200u), firstWith(0x20u)) << out;
}

TEST_F(HostWindowTest, ClosingTheWindowExitsTheGame) {
    auto host = startHost("--save-frame 10 --png-prefix " + path("shot"));
    ASSERT_TRUE(host->started());
    Window w = waitForWindow();
    ASSERT_NE(w, 0u) << hostOutput();
    ASSERT_TRUE(waitForFile("shot_00010.png")) << hostOutput();
    closeWindow(w);
    EXPECT_EQ(host->wait(), 0) << hostOutput();
    const std::string out = hostOutput();
    EXPECT_NE(out.find("the window was closed after"), std::string::npos) << out;
    EXPECT_NE(out.find("probe: exit code 0\n"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(path("title/Profiles/learninglog-app.txt")));
}

namespace {

// The 4-byte stereo frames of raw 16-bit sound, without the silent frames
// before the first sound: the output is silent until the first sound comes.
std::vector<uint32_t> soundFrames(const std::vector<unsigned char>& bytes, size_t from) {
    std::vector<uint32_t> frames;
    for (size_t k = from; k + 3 < bytes.size(); k += 4) {
        uint32_t v = 0;
        std::memcpy(&v, &bytes[k], 4);
        if (v != 0 || !frames.empty()) frames.push_back(v);
    }
    return frames;
}

bool lighterThan(const unsigned char* px, int least) { return px[0] >= least && px[1] >= least && px[2] >= least; }

}  // namespace

// The sample title in the window. Its first frame shown is the splash's, the
// publisher's logo fading in (start-up shows no loading screen), not a black
// window. Its play,
// keys and a click typed by xdotool with a scripted suspend, is recorded;
// played again headless from the recording it draws the same frames, plays
// the same sound and saves the same file. The sound SDL took from the host
// (written to a file by SDL's disk driver) is the audio stand-in's mix.
TEST_F(HostWindowTest, SampleTitlePlayIsRecordedReplayedAndHeard) {
    const std::string title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title + "/Data/ui.waf")) << "build the sample_title target first";
    put("scripted.txt", "300 suspend\n330 resume\n");
    // The splash's first frame, the splash before and after the suspend, the main
    // menu page before and after the keys, the last frame.
    const std::vector<long> saved{0, 10, 299, 331, 845, 930, 999};
    auto runArgs = [&](const std::string& players, const std::string& prefix) {
        std::vector<std::string> args{"--title",  title,  "--profile-dir", path(players),
                                      "--frames", "1000", "--png-prefix",  path(prefix)};
        for (long f : saved) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        return args;
    };
    // The host unloads the GL driver before it exits, so the leak checker
    // could no longer name the driver's leftovers (the unit tests check the game's).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string keptAsan = asan != nullptr ? asan : "";
    const std::vector<std::string> common{"ASAN_OPTIONS=" + (keptAsan.empty() ? std::string() : keptAsan + ":") +
                                          "detect_leaks=0"};

    std::vector<std::string> windowEnv = common;
    for (const std::string& e : {"QZK_AUDIO_LOG=" + path("window-audio.txt"), "QZK_AUDIO_MIX=" + path("window-mix.wav"),
                                 std::string("SDL_AUDIODRIVER=disk"), "SDL_DISKAUDIOFILE=" + path("heard.raw")})
        windowEnv.push_back(e);
    std::vector<std::string> windowArgs = runArgs("window-players", "window");
    for (const std::string& a : {std::string("--window"), std::string("--input"), path("scripted.txt"),
                                 std::string("--record"), path("play.txt")})
        windowArgs.push_back(a);
    auto host =
        std::make_unique<Background>(qzk_test::binaryDir() + "/qzk_host", windowArgs, path("host.txt"), windowEnv);
    ASSERT_TRUE(host->started());
    Window w = waitForWindow();
    ASSERT_NE(w, 0u) << hostOutput();
    {
        SCOPED_TRACE("first frame shown");
        qzk_test::PngPicture first;
        for (auto end = Clock::now() + kPatience; Clock::now() < end && first.rgba.empty();) {
            qzk_test::PngPicture p = grab(w);
            for (size_t k = 0; k < p.rgba.size(); k += 4)
                if (p.rgba[k] != 0 || p.rgba[k + 1] != 0 || p.rgba[k + 2] != 0) {
                    first = p;
                    break;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(first.rgba.empty()) << "the window stayed black\n" << hostOutput();
        // The logo's golden centre (224, 160, 32 fully shown) at some step of
        // its fade from black: red over green over blue. No loading screen
        // comes before it: neither its picture's sea nor a tip's light panel.
        const int s = HostWindow::kScale;
        const unsigned char* centre = first.at(160 * s + 1, 94 * s + 1);
        EXPECT_GT(centre[0], centre[1]);
        EXPECT_GT(centre[1], centre[2]);
        EXPECT_LT(first.at(20 * s + 1, 20 * s + 1)[2], 100) << "the loading picture's sea";
        EXPECT_FALSE(lighterThan(first.at(34 * s + 1, 150 * s + 1), 192)) << "a tip's panel";
        EXPECT_FALSE(lighterThan(first.at(160 * s + 1, 123 * s + 1), 192)) << "a tip's panel";
    }
    ASSERT_TRUE(waitForFile("window_00845.png")) << hostOutput();
    const std::string id = std::to_string(w);
    xdo("key --delay 80 Down Right");
    xdo("mousemove --window " + id + " 31 31 click 1");
    ASSERT_EQ(host->wait(), 0) << hostOutput();
    const std::string recorded = qzk_test::readFile(path("play.txt"));
    for (const char* line : {"\n300 suspend\n330 resume\n", " touch 1 10 10\n", " touch 0 10 10\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;
    // Down, then Right: a loaded machine may deliver Right's press before
    // Down's release reaches a frame, so the masks held are read, not their
    // exact sequence: Down alone first, Right held later, all let go at last.
    std::vector<unsigned> masks;
    std::istringstream lines(recorded);
    for (std::string line; std::getline(lines, line);) {
        unsigned long frame = 0, mask = 0;
        char word[16] = {};
        if (std::sscanf(line.c_str(), "%lu %15s %lx", &frame, word, &mask) == 3 && std::string(word) == "button")
            masks.push_back(static_cast<unsigned>(mask));
    }
    ASSERT_FALSE(masks.empty()) << recorded;
    EXPECT_EQ(masks.front(), 0x2u) << recorded;
    EXPECT_NE(std::find_if(masks.begin(), masks.end(), [](unsigned m) { return (m & 0x4u) != 0; }), masks.end())
        << recorded;
    EXPECT_EQ(masks.back(), 0u) << recorded;

    // Played again without a window, from the recording alone.
    std::vector<std::string> replayArgs = runArgs("replay-players", "replay");
    replayArgs.push_back("--input");
    replayArgs.push_back(path("play.txt"));
    std::vector<std::string> replayEnv = common;
    replayEnv.push_back("QZK_AUDIO_LOG=" + path("replay-audio.txt"));
    Background replay(qzk_test::binaryDir() + "/qzk_host", replayArgs, path("replay.txt"), replayEnv);
    ASSERT_EQ(replay.wait(), 0) << qzk_test::readFile(path("replay.txt"));
    for (long f : saved) {
        char name[40];
        std::snprintf(name, sizeof name, "_%05ld.png", f);
        const auto drawn = qzk_test::readBytes(path(std::string("window") + name));
        EXPECT_FALSE(drawn.empty()) << name;
        EXPECT_TRUE(drawn == qzk_test::readBytes(path(std::string("replay") + name))) << "frame " << f;
    }
    const std::string log = qzk_test::readFile(path("window-audio.txt"));
    EXPECT_NE(log.find("Start"), std::string::npos);
    EXPECT_EQ(log, qzk_test::readFile(path("replay-audio.txt")));
    const auto save = qzk_test::readBytes(path("window-players/1/savedata"));
    EXPECT_EQ(save.size(), 2048u);
    EXPECT_TRUE(save == qzk_test::readBytes(path("replay-players/1/savedata")));
    // The keys moved the main menu's focus: the page differs before and after.
    EXPECT_FALSE(qzk_test::readBytes(path("window_00845.png")) == qzk_test::readBytes(path("window_00930.png")));

    {
        SCOPED_TRACE("sound heard");
        const std::vector<uint32_t> mix = soundFrames(qzk_test::readBytes(path("window-mix.wav")), 44);
        const std::vector<uint32_t> heard = soundFrames(qzk_test::readBytes(path("heard.raw")), 0);
        ASSERT_GT(mix.size(), 22050u * 10) << "ten seconds at least";
        ASSERT_GE(heard.size(), mix.size());
        EXPECT_TRUE(std::equal(mix.begin(), mix.end(), heard.begin()));
        EXPECT_EQ(std::count(heard.begin() + static_cast<std::ptrdiff_t>(mix.size()), heard.end(), 0u),
                  static_cast<std::ptrdiff_t>(heard.size() - mix.size()))
            << "after the mix, only silence";
    }
}

// The keys of the device's buttons; keys without a button hold none.
TEST(HostKeyMapTest, KeysHoldTheDeviceButtons) {
    const struct { int32_t key; uint32_t button; } cases[] = {
        {SDLK_UP, 0x001},     {SDLK_DOWN, 0x002},      {SDLK_RIGHT, 0x004},  {SDLK_LEFT, 0x008},
        {SDLK_a, 0x010},      {SDLK_RETURN, 0x010},    {SDLK_b, 0x020},      {SDLK_BACKSPACE, 0x020},
        {SDLK_l, 0x040},      {SDLK_r, 0x080},         {SDLK_HOME, 0x100},   {SDLK_ESCAPE, 0x100},
        {SDLK_p, 0x100},      {SDLK_h, 0x200},         {SDLK_z, 0},          {SDLK_SPACE, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(deviceButtonOfKey(c.key), c.button) << c.key;
}
