// The host program end to end: a good run on the virtual clock with input,
// suspend and a saved frame, and clear failures for bad set-ups.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/Platform/Host/ProbeApp.h"
#include "tests/Platform/SpecialFiles.h"
#include "tests/Support/FixtureTitle.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

struct Result {
    int status;
    std::string output;
};

class HostProcessTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(qzk_test::writeFixtureTitle(dir / "title"));
    }
    // Runs the host (no shell) with both its output streams in one file.
    Result runHost(const std::string& args) const {
        const std::string output = path("host-output.txt");
        Result r{qzk_test::runProgram(qzk_test::binaryDir() + "/qzk_host", qzk_test::splitWords(args), output, output),
                 ""};
        r.output = qzk_test::readFile(output);
        return r;
    }
};

}  // namespace

TEST_F(HostProcessTest, RunsFramesWithInputAndSavesAFrame) {
    put("input.txt", "0 button 0x10\n2 touch 1 10 10\n3 suspend\n5 resume\n6 touch 0 10 10\n");
    Result r = runHost("--title " + path("title") + " --frames 8 --input " + path("input.txt") + " --exit-code 6" +
                       " --save-frame 7 --png-prefix " + path("shot"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("OpenGL ES-CM 1.1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 8 frames"), std::string::npos) << r.output;
    std::ifstream png(path("shot_00007.png"), std::ios::binary);
    ASSERT_TRUE(png.good());
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // The learning logs of the run, as text in the profile folder.
    EXPECT_TRUE(std::filesystem::exists(path("title/Profiles/learninglog-device.txt")));
    EXPECT_TRUE(std::filesystem::exists(path("title/Profiles/learninglog-app.txt")));
    // The game saved the player's profile on its way out.
    EXPECT_TRUE(std::filesystem::exists(path("title/Profiles/1/savedata")));
}

// The probe application asks to leave when B goes down (frame 4 here): like
// the device, the host updates it no more, exits it with the exit code and
// ends with status 0; frames before the leave are saved, later ones are not
// drawn.
// A players' folder named relative to the folder the host starts in, and not
// made yet (a fresh one, as a new player's run asks for): the game, which
// runs in its title folder, still keeps its save and the logs there.
TEST_F(HostProcessTest, AFreshRelativeProfileFolderKeepsTheSave) {
    ASSERT_FALSE(std::filesystem::exists(path("fresh")));
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // the host starts here
    Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir fresh/players");
    std::filesystem::current_path(startFolder);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Can't write"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(path("fresh/players/1/savedata"))) << r.output;
    EXPECT_TRUE(std::filesystem::exists(path("fresh/players/learninglog-app.txt"))) << r.output;
    EXPECT_FALSE(std::filesystem::exists(path("title/fresh"))) << "the save went into the title folder";
}

TEST_F(HostProcessTest, TheRunEndsWhenTheGameLeaves) {
    put("input.txt", "1 button 0x10\n2 button 0\n4 button 0x20\n");
    const std::string probe = " --library " + qzk_test::binaryDir() + "/libqzk_host_probe_app.so";
    const std::string common = "--title " + path("title") + probe + " --frames 100 --input " + path("input.txt") +
                               " --exit-code 6 --png-prefix " + path("shot");
    Result r = runHost(common + " --save-frame 3");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("probe: update 4\nprobe: popApp\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("probe: update 5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the game left after 5 frames\nprobe: exit code 6\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 5 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(path("title/Profiles/learninglog-app.txt")));
    // The saved frame shows the one press of A.
    qzk_test::PngPicture p;
    ASSERT_TRUE(qzk_test::readPng(path("shot_00003.png"), p));
    const probe_app::Colour c = probe_app::background(1);
    const unsigned char* px = p.at(200, 100);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2]}), (std::vector<int>{c.r, c.g, c.b}));

    // A frame after the leave is never drawn: reported, and the run fails.
    Result late = runHost(common + " --save-frame 3 --save-frame 40");
    EXPECT_EQ(late.status, 4) << late.output;
    EXPECT_NE(late.output.find("frame 40 is not drawn: the game left after 5 frames"), std::string::npos)
        << late.output;
    EXPECT_NE(late.output.find("probe: exit code 6"), std::string::npos) << late.output;
}

TEST_F(HostProcessTest, BadSetUpsFailWithAMessage) {
    put("bad.txt", "1 button 0x10\n2 wiggle\n");
    put("suspend.txt", "3 suspend\n5 resume\n");
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--title " + path("missing"), "title folder not found"},
        {"--title " + path("title") + " --library " + path("none.so"), "cannot load the game library"},
        {"--title " + path("title") + " --library libz.so.1", "has no CreateApp entry"},
        {"--title " + path("title") + " --input " + path("bad.txt"), "line 2"},
        {"--title " + path("title") + " --input " + path("absent.txt"), "cannot open input script"},
        {"--title " + path("title") + " --input " + path("title"), path("title") + " is a folder, not an input script"},
        {"--title " + path("title") + " --input " + path("title/Data/ui.waf"), "ui.waf is not a text file (byte 0x"},
        {"--frames 3", "no title folder"},
        {"--title " + path("title") + " --frames many", "bad frame count"},
        {"--what", "unknown option"},
        {"--title " + path("title") + " --frames 4 --save-frame 4", "frame 4 is never drawn"},
        {"--title " + path("title") + " --window --real-time", "cannot be used with --real-time"},
        {"--title " + path("title") + " --frames 6 --input " + path("suspend.txt") + " --save-frame 4 --png-prefix " +
             path("s"),
         "frame 4 is not drawn: the game is suspended"},
        // Files the run would write at its end, refused before it starts.
        {"--title " + path("title") + " --audio-log /proc/version", "cannot write the audio log /proc/version: "},
        {"--title " + path("title") + " --audio-mix " + path("title"),
         "cannot write the audio mix " + path("title") + ": it is a folder"},
        {"--title " + path("title") + " --missing " + path("title/Data/ui.waf/names.txt"),
         "cannot write the missing-name report " + path("title/Data/ui.waf/names.txt") + ": Not a directory"},
        {"--title " + path("title") + " --profile-dir ''", "option --profile-dir needs a name, not an empty one"},
    };
    for (const auto& c : cases) {
        Result r = runHost(c.args);
        EXPECT_GT(r.status, 0) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(path("s_00004.png")));
}

// Every file the run would write, the saved frames' too, is checked before
// it starts: a refusal ends the host with status 2 before the game is
// entered, and says why, naming the path given and where its link leads.
TEST_F(HostProcessTest, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("socket_00000.png");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    std::filesystem::create_symlink("loop_00000.png", path("loop_00000.png"));
    std::filesystem::create_symlink("title/Data/ui.waf/log.txt", path("log-link"));
    std::string tooLong;
    while (tooLong.size() < PATH_MAX) tooLong += "b/";
    std::filesystem::create_symlink(tooLong.substr(0, PATH_MAX - 8), path("long-link"));
    const std::string longName(300, 'n');
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--save-frame 0 --png-prefix " + path("socket"),
         "cannot write the saved frame " + socketPath + ": it is a socket"},
        {"--save-frame 0 --png-prefix " + path("loop"),
         "cannot write the saved frame " + path("loop_00000.png") + ": Too many levels of symbolic links"},
        {"--save-frame 0 --save-frame 7 --png-prefix " + path(longName),
         "cannot write the saved frame " + path(longName) + "_00000.png: File name too long"},
        {"--audio-log " + path("log-link"), "cannot write the audio log " + path("log-link") + " (leads to " +
                                                path("title/Data/ui.waf/log.txt") + "): Not a directory"},
        {"--audio-mix " + path("long-link"),
         "cannot write the audio mix " + path("long-link") + ": File name too long"},
    };
    for (const auto& c : cases) {
        Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir " + path("players") + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("qzk_host: " + c.message + "\n"), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("GL version"), std::string::npos) << c.args << "\n" << r.output;
    }
    ::close(sock);
}

// A window needs a display; without one the run does not start.
TEST_F(HostProcessTest, AWindowWithoutADisplayIsRefused) {
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    Result r = runHost("--window --frames 3 --title " + path("title"));
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("cannot open a window: no display"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("GL version"), std::string::npos) << r.output;  // the game was never entered
}

TEST_F(HostProcessTest, HelpDescribesTheOptions) {
    Result r = runHost("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--title", "--frames", "those after the N-th are not the run's", "--real-time",
                               "--input", "--exit-code", "--save-frame", "--window", "--record", "Up", "Left", "Escape",
                               "A (0x010)", "B (0x020)", "hint (0x200)", "home / pause (0x100)", "left mouse button"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    // How nodes are written, and the exit statuses.
    for (const char* said : {"never waiting", "a block device (a disk) is refused", "4 when a file"})
        EXPECT_NE(r.output.find(said), std::string::npos) << said;
}

// A save killed half-way (kill -9 while the atomic write was open) leaves its
// temporary file beside the save: the next start removes it, says so, and
// the run saves as usual.
TEST_F(HostProcessTest, AStaleTemporarySaveIsRemovedAtTheStart) {
    put("players/1/savedata.tmpAb12Cd", "half a save");
    put("players/learninglog-app.txt.tmp000000", "half a log");
    put("players/1/notes.tmp", "not the atomic write's");
    Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir " + path("players"));
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* name : {"players/1/savedata.tmpAb12Cd", "players/learninglog-app.txt.tmp000000"}) {
        EXPECT_NE(r.output.find("removed " + path(name) + ", left by a write that never finished"), std::string::npos)
            << name << "\n"
            << r.output;
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(path("players/1/notes.tmp")));
    EXPECT_TRUE(std::filesystem::exists(path("players/1/savedata")));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path("players")))
        if (e.path().filename().string().find(".tmp") != std::string::npos) left.push_back(e.path().string());
    EXPECT_EQ(left, std::vector<std::string>{path("players/1/notes.tmp")});
}

// A players' folder that cannot be made is named at the start; the game
// runs on, and the host says which files it could not write there, the
// game's save and the learning logs, and ends with status 4. (The tests run
// as root, whom a folder's permission bits do not stop: a path under a
// regular file is a folder that no one can make or write. The profile's own
// test mounts a read-only folder where it may.)
TEST_F(HostProcessTest, APlayersFolderThatCannotBeWrittenIsNamed) {
    const std::string players = path("title/Data/ui.waf/players");
    Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir " + players);
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("qzk_host: the game could not write " + players + "/1/savedata\n"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("the players' folder " + players +
                            "/1/ cannot be made (Not a directory): the game's save is kept only if the folder is "
                            "there and takes files when the game saves"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("cannot write " + players + "/learninglog-app.txt: Not a directory\n"), std::string::npos)
        << r.output;
}

// A missing-name report on a full device (like /dev/full, made here) ends
// the run with status 4, naming the file and why; the node stays. (The
// fixture title misses a few names; an empty report would fit even a full
// device.)
TEST_F(HostProcessTest, AReportOnAFullDeviceFailsTheRunNamingTheFile) {
    std::string why;
    if (!qzk_test::makeCharDevice(path("full"), qzk_test::kFullMinor, why)) GTEST_SKIP() << why;
    Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir " + path("players") + " --missing " +
                       path("full"));
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("cannot write the missing-name report " + path("full") + ": No space left on device"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(qzk_test::isCharDevice(path("full"), qzk_test::kFullMinor));
}

// A downloads' folder that is a file is named at the start; the game runs
// on without downloads.
TEST_F(HostProcessTest, AFileGivenAsTheDownloadsFolderIsNamed) {
    Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir " + path("players") + " --mdls-dir " +
                       path("title/Data/ui.waf"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(path("title/Data/ui.waf") + ": not a folder; no downloads are listed"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("ran 8 frames"), std::string::npos) << r.output;
}

// An audio log that can be made before the run but not at its end (its
// folder replaced by a file meanwhile is one way; here the environment's
// file, which the host does not check first) makes the exit status 4.
TEST_F(HostProcessTest, AnAudioLogThatCannotBeWrittenAtTheEndFailsTheRun) {
    setenv("QZK_AUDIO_LOG", "/proc/version", 1);
    Result r = runHost("--title " + path("title") + " --frames 8 --profile-dir " + path("players"));
    unsetenv("QZK_AUDIO_LOG");
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_NE(r.output.find("cannot write the audio log /proc/version: "), std::string::npos) << r.output;
}
