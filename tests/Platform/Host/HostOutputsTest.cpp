// Where the host puts what its output options name: a character device node
// or a FIFO is written in place and stays the node it was, a block device
// or the host's own output stream opened for reading only is refused before
// the run, a symbolic link is followed to the file it names (the link stays
// a link), a pipe (the host's output piped to a reader, /dev/fd/N) is
// written in place and the host's own output or error stream through
// itself, and an output that takes no data (a full device, a FIFO whose
// reader went away) ends the run with status 4 and a message naming the
// file and where a link led. The audio mix keeps the audio log's clock.
// Every node is made in the test's own folder.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Platform/Control/Reset.h"
#include "Platform/Host/HostRun.h"
#include "tests/Platform/SpecialFiles.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

enum class Node { Device, Fifo, Link };

std::string nodeName(const testing::TestParamInfo<Node>& info) {
    return info.param == Node::Device ? "CharDevice" : info.param == Node::Fifo ? "Fifo" : "Link";
}

// The outputs a headless run of the game writes, each under the option
// that names it; a saved frame's file is the prefix's "_00005.png".
struct Output {
    const char* file;
    const char* options;
};
const Output kOutputs[] = {
    {"mix.wav", "--audio-mix"},
    {"log.txt", "--audio-log"},
    {"missing.txt", "--missing"},
    {"shot_00005.png", "--save-frame 5 --png-prefix"},
};

// One output's node: made before the run, checked after it.
class OutputNode {
public:
    OutputNode(Node kind, const fs::path& dir, const std::string& file) : mKind(kind), mPath((dir / file).string()) {
        if (kind == Node::Fifo) mReader = std::make_unique<qzk_test::FifoReader>(mPath);
        if (kind == Node::Link) {
            mTarget = (dir.parent_path() / "targets" / file).string();
            fs::create_directories(dir.parent_path() / "targets");
            qzk_test::writeFile(mTarget, "old content");
            fs::create_symlink("../targets/" + file, mPath);
        }
    }
    // Makes the device node; false with the reason when it cannot be made.
    bool makeDevice(std::string& why) { return qzk_test::makeCharDevice(mPath, qzk_test::kNullMinor, why); }
    const std::string& path() const { return mPath; }
    // Whether the node is still what it was; what it received (a FIFO's
    // reader, a link's target; nothing from a device).
    bool unchanged() const {
        if (mKind == Node::Device) return qzk_test::isCharDevice(mPath, qzk_test::kNullMinor);
        if (mKind == Node::Fifo) return qzk_test::isFifo(mPath);
        return fs::is_symlink(mPath) && fs::read_symlink(mPath) == fs::path("../targets") / fs::path(mPath).filename();
    }
    std::string received() {
        if (mKind == Node::Fifo) return mReader->finish();
        return mKind == Node::Link ? qzk_test::readFile(mTarget) : std::string();
    }

private:
    Node mKind;
    std::string mPath;
    std::string mTarget;
    std::unique_ptr<qzk_test::FifoReader> mReader;
};

class HostOutputsTest : public qzk_test::TempFolderTest {
protected:
    // The arguments of a host run on the sample title for 8 frames (the
    // splash's first, whose sounds start with it), from a fresh players'
    // folder.
    std::vector<std::string> hostArgs(const std::string& players, const std::string& args) const {
        return qzk_test::splitWords("--title " + qzk_test::sampleTitleDir() + " --frames 8 --profile-dir " +
                                    path(players) + " " + args);
    }
    // One host run; its status, and both its output streams in output.
    int runHost(const std::string& players, const std::string& args, std::string& output) const {
        const std::string said = path("host-output-" + players + ".txt");
        const int status = qzk_test::runHostProgram(hostArgs(players, args), said);
        output = qzk_test::readFile(said);
        return status;
    }
    // The options that send every output into the folder.
    static std::string outputsInto(const fs::path& folder) {
        std::string args;
        for (const Output& o : kOutputs) {
            std::string file = (folder / o.file).string();
            if (std::string(o.file).rfind("shot", 0) == 0) file = (folder / "shot").string();
            args += std::string(" ") + o.options + " " + file;
        }
        return args;
    }
};

class HostOutputNodeTest : public HostOutputsTest, public testing::WithParamInterface<Node> {};

}  // namespace

// Each output named by its node receives, in place or through the link,
// exactly what a run writes into a regular file; the node stays.
TEST_P(HostOutputNodeTest, EveryOutputGoesIntoTheNodeItNames) {
    fs::create_directories(dir / "nodes");
    std::vector<std::unique_ptr<OutputNode>> nodes;
    for (const Output& o : kOutputs) {
        nodes.push_back(std::make_unique<OutputNode>(GetParam(), dir / "nodes", o.file));
        std::string why;
        if (GetParam() == Node::Device && !nodes.back()->makeDevice(why)) GTEST_SKIP() << why;
    }
    // The same run into regular files, beside it.
    fs::create_directories(dir / "plain");
    const std::vector<std::string> said{path("plain-output.txt"), path("nodes-output.txt")};
    const std::vector<int> status = qzk_test::runHostPrograms(
        {hostArgs("players-plain", outputsInto(dir / "plain")), hostArgs("players", outputsInto(dir / "nodes"))}, said);
    ASSERT_EQ(status[0], 0) << qzk_test::readFile(said[0]);
    EXPECT_EQ(status[1], 0) << qzk_test::readFile(said[1]);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const std::string written = qzk_test::readFile(dir / "plain" / kOutputs[i].file);
        EXPECT_TRUE(nodes[i]->unchanged()) << nodes[i]->path() << " was replaced";
        if (GetParam() != Node::Device) EXPECT_TRUE(nodes[i]->received() == written) << kOutputs[i].file;
    }
    EXPECT_EQ(qzk_test::readFile(dir / "plain" / "mix.wav").compare(0, 4, "RIFF"), 0);
    EXPECT_NE(qzk_test::readFile(dir / "plain" / "log.txt").find(" Start "), std::string::npos);
    // Nothing else was made beside the nodes (no file left by a write).
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir / "nodes"), {})), std::size(kOutputs));
}

INSTANTIATE_TEST_SUITE_P(Nodes, HostOutputNodeTest, testing::Values(Node::Device, Node::Fifo, Node::Link), nodeName);

// Outputs on full devices (like /dev/full): the run ends with status 4 and
// says, for each, which file took no data and why; the nodes stay. (The
// sample title misses no name, and an empty report fits even a full device:
// the report's case plays the fixture title, in HostProcessTest.)
TEST_F(HostOutputsTest, AFullDeviceFailsTheRunNamingTheFile) {
    fs::create_directories(dir / "full");
    const char* files[] = {"mix.wav", "log.txt", "shot_00005.png"};
    for (const char* file : files) {
        std::string why;
        if (!qzk_test::makeCharDevice(path("full/" + std::string(file)), qzk_test::kFullMinor, why))
            GTEST_SKIP() << why;
    }
    std::string output;
    EXPECT_EQ(runHost("players",
                      "--audio-mix " + path("full/mix.wav") + " --audio-log " + path("full/log.txt") +
                          " --save-frame 5 --png-prefix " + path("full/shot"),
                      output),
              4)
        << output;
    const std::string full = ": No space left on device";
    for (const std::string& said : {"audio: cannot write the audio mix " + path("full/mix.wav") + full,
                                    "audio: cannot write the audio log " + path("full/log.txt") + full,
                                    "cannot create " + path("full/shot_00005.png") + full})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    for (const char* file : files)
        EXPECT_TRUE(qzk_test::isCharDevice(path("full/" + std::string(file)), qzk_test::kFullMinor)) << file;
}

// A FIFO whose reader takes one byte and goes away: the rest of the mix
// cannot be written, which fails the run, naming the FIFO, instead of
// ending the host by the broken pipe's signal.
TEST_F(HostOutputsTest, AFifoWhoseReaderGoesAwayFailsTheRun) {
    qzk_test::FifoReader reader(path("mix.wav"));
    ASSERT_TRUE(reader.made());
    reader.stopAfter(1);
    std::string output;
    EXPECT_EQ(runHost("players", "--audio-mix " + path("mix.wav"), output), 4) << output;
    EXPECT_NE(output.find("cannot write the audio mix " + path("mix.wav") + ": no program reads it"), std::string::npos)
        << output;
    EXPECT_EQ(reader.finish(), "R");  // the first byte of the WAV file's "RIFF", and no more
    EXPECT_TRUE(qzk_test::isFifo(path("mix.wav")));
}

// An output whose link leads to a device that takes no data (the system's
// /dev/full) fails the run with a message that names the link and the
// device it leads to.
TEST_F(HostOutputsTest, AFailedOutputNamesWhereItsLinkLed) {
    struct stat st;
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "this system has no /dev/full";
    fs::create_symlink("/dev/full", dir / "log.txt");
    fs::create_symlink("/dev/full", dir / "shot_00005.png");
    std::string output;
    EXPECT_EQ(
        runHost("players", "--audio-log " + path("log.txt") + " --save-frame 5 --png-prefix " + path("shot"), output),
        4)
        << output;
    const std::string full = " (leads to /dev/full): No space left on device";
    for (const std::string& said : {"audio: cannot write the audio log " + path("log.txt") + full,
                                    "cannot create " + path("shot_00005.png") + full})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    EXPECT_TRUE(fs::is_symlink(dir / "log.txt"));
}

// A short run runs as many frames as it is given: the run's count and the
// check of the frames to save agree.
TEST_F(HostOutputsTest, AShortRunRunsItsFrames) {
    fs::create_directories(dir / "shots");
    std::string output;
    ASSERT_EQ(runHost("players", "--frames 10 --save-frame 9 --png-prefix " + path("shots/shot"), output), 0) << output;
    EXPECT_NE(output.find("ran 10 frames"), std::string::npos) << output;
    EXPECT_EQ(qzk_test::namesIn(dir / "shots"), std::vector<std::string>{"shot_00009.png"});
}

namespace {

// The descriptor under which a run is handed the test's own pipe.
const int kHandedFd = 9;

// Where a run's standard output goes: into a file, into a pipe that a
// reader process (cat) empties into the file, or nowhere: /dev/null opened
// for reading only.
enum class Out { File, Reader, ReadOnly };

// A host run with its streams where a case puts them, and what each got.
struct StreamRun {
    std::string args;
    Out out = Out::File;
    bool handed = false;  // a pipe handed over as descriptor kHandedFd
    std::string outFile, errFile;
    int status = -1;
    std::string handedGot;  // what the run wrote into the handed pipe
};

// The environment of a host run: the leak checker off, as for runHostProgram
// (the host unloads the GL driver, whose leftovers it could not name).
std::vector<std::string> hostEnvironment() {
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) asan = entry + ":detect_leaks=0";
        else env.push_back(entry);
    }
    env.push_back(asan);
    return env;
}

pid_t start(const std::string& program, const std::vector<std::string>& args,
            const posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> env = hostEnvironment();
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    if (error != 0) ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(error);
    return error == 0 ? pid : 0;
}

int exitStatus(pid_t pid) {
    int st = 0;
    if (pid == 0) return -1;
    while (::waitpid(pid, &st, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Runs the hosts at once (each with its reader process and handed pipe),
// until all have ended.
void runAll(std::vector<StreamRun>& runs, const std::vector<std::string>& common) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    std::vector<pid_t> hosts, readers;
    std::vector<std::thread> handedReaders;
    for (StreamRun& r : runs) {
        std::vector<std::string> args = common;
        for (const std::string& a : qzk_test::splitWords(r.args)) args.push_back(a);
        posix_spawn_file_actions_t host;
        posix_spawn_file_actions_init(&host);
        posix_spawn_file_actions_addopen(&host, STDERR_FILENO, r.errFile.c_str(), flags, 0644);
        int toReader[2] = {-1, -1};
        int handed[2] = {-1, -1};
        if (r.out == Out::Reader) {
            if (::pipe2(toReader, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe: " << std::strerror(errno);
            posix_spawn_file_actions_t reader;
            posix_spawn_file_actions_init(&reader);
            posix_spawn_file_actions_adddup2(&reader, toReader[0], STDIN_FILENO);
            posix_spawn_file_actions_addopen(&reader, STDOUT_FILENO, r.outFile.c_str(), flags, 0644);
            readers.push_back(start("/bin/cat", {}, reader));
            posix_spawn_file_actions_destroy(&reader);
            posix_spawn_file_actions_adddup2(&host, toReader[1], STDOUT_FILENO);
        } else if (r.out == Out::ReadOnly) {
            posix_spawn_file_actions_addopen(&host, STDOUT_FILENO, "/dev/null", O_RDONLY, 0);
        } else {
            posix_spawn_file_actions_addopen(&host, STDOUT_FILENO, r.outFile.c_str(), flags, 0644);
        }
        if (r.handed) {
            if (::pipe2(handed, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe: " << std::strerror(errno);
            posix_spawn_file_actions_adddup2(&host, handed[1], kHandedFd);
        }
        hosts.push_back(start(qzk_test::hostProgram(), args, host));
        posix_spawn_file_actions_destroy(&host);
        for (int fd : {toReader[0], toReader[1], handed[1]})
            if (fd >= 0) ::close(fd);
        if (handed[0] >= 0)
            handedReaders.emplace_back([&r, fd = handed[0]] {
                r.handedGot = qzk_test::readAll(fd);
                ::close(fd);
            });
    }
    for (size_t i = 0; i < runs.size(); ++i) runs[i].status = exitStatus(hosts[i]);
    for (pid_t reader : readers) EXPECT_EQ(exitStatus(reader), 0);
    for (std::thread& t : handedReaders) t.join();
}

// text without the one place where part is: what was printed around it.
std::string without(std::string text, const std::string& part) {
    const size_t at = text.find(part);
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return "(no whole lines of it in)\n" + text;
    return text.erase(at, part.size());
}

}  // namespace

// The host's outputs into pipes and into its own streams: its output piped
// to a reader process, its output or error stream sent to a regular file
// and named as /dev/stdout, /dev/stderr, /proc/self/fd/1 or by the file's
// own name, and a pipe that this test opens, named /dev/fd/N. Each receives
// byte for byte what a run writes into a regular file, and the lines the
// host prints are kept around what it wrote into its own stream.
TEST_F(HostOutputsTest, OutputsIntoPipesAndIntoTheHostsOwnStreams) {
    const struct {
        std::string args;
        Out out;
        bool handed;
        const char* logInto;  // "out" or "err": the stream that takes the log; null: none
    } cases[] = {
        {"--audio-log /dev/stdout", Out::Reader, false, "out"},
        {"--audio-log /proc/self/fd/1", Out::Reader, false, "out"},
        {"--audio-log /dev/stdout", Out::File, false, "out"},
        {"--audio-log OUT", Out::File, false, "out"},
        {"--audio-log /dev/stderr", Out::File, false, "err"},
        {"--audio-mix /dev/fd/" + std::to_string(kHandedFd), Out::File, true, nullptr},
    };
    std::vector<StreamRun> runs(1);
    runs[0].args = "--audio-log " + path("plain.log") + " --audio-mix " + path("plain.wav");
    for (const auto& c : cases) {
        StreamRun r;
        const std::string n = std::to_string(runs.size());
        r.outFile = path("out" + n + ".txt");
        r.args = c.args == "--audio-log OUT" ? "--audio-log " + r.outFile : c.args;
        r.out = c.out;
        r.handed = c.handed;
        runs.push_back(r);
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].outFile.empty()) runs[i].outFile = path("out" + std::to_string(i) + ".txt");
        runs[i].errFile = path("err" + std::to_string(i) + ".txt");
        runs[i].args += " --profile-dir " + path("players" + std::to_string(i));
    }
    // The splash's first 30 frames; a
    // file given as the downloads' folder makes the host say so on its
    // error stream before the run, so that each stream has lines to keep.
    put("no-downloads", "a file");
    runAll(runs, qzk_test::splitWords("--title " + qzk_test::sampleTitleDir() + " --frames 30 --mdls-dir " +
                                      path("no-downloads")));
    ASSERT_EQ(runs[0].status, 0) << qzk_test::readFile(runs[0].errFile);
    const std::string log = qzk_test::readFile(path("plain.log"));
    const std::string mix = qzk_test::readFile(path("plain.wav"));
    ASSERT_NE(log.find(" Start "), std::string::npos) << log;
    ASSERT_EQ(mix.compare(0, 4, "RIFF"), 0);
    const std::string plainOut = qzk_test::readFile(runs[0].outFile);
    const std::string plainErr = qzk_test::readFile(runs[0].errFile);
    ASSERT_NE(plainOut.find("ran 30 frames"), std::string::npos) << plainOut;
    ASSERT_NE(plainErr.find("no downloads are listed"), std::string::npos) << plainErr;
    for (size_t i = 1; i < runs.size(); ++i) {
        const auto& c = cases[i - 1];
        const StreamRun& r = runs[i];
        const std::string out = qzk_test::readFile(r.outFile);
        const std::string err = qzk_test::readFile(r.errFile);
        EXPECT_EQ(r.status, 0) << r.args << "\n" << err;
        const std::string logInto = c.logInto != nullptr ? c.logInto : "";
        EXPECT_EQ(logInto == "out" ? without(out, log) : out, plainOut) << r.args;
        EXPECT_EQ(logInto == "err" ? without(err, log) : err, plainErr) << r.args;
        if (c.handed) EXPECT_TRUE(r.handedGot == mix) << r.args << ": " << r.handedGot.size() << " bytes";
    }
}

// The host's own output stream opened for reading only takes no output:
// named as /dev/stdout or /proc/self/fd/1, it is refused before the run
// (status 2, no players' folder made), naming it, instead of failing the
// run at its end.
TEST_F(HostOutputsTest, AReadOnlyStandardOutputIsRefusedBeforeTheRun) {
    const char* names[] = {"/dev/stdout", "/proc/self/fd/1"};
    std::vector<StreamRun> runs;
    for (const char* name : names) {
        StreamRun r;
        const std::string n = std::to_string(runs.size());
        r.args = std::string("--audio-log ") + name + " --profile-dir " + path("players" + n);
        r.out = Out::ReadOnly;
        r.errFile = path("err" + n + ".txt");
        runs.push_back(r);
    }
    runAll(runs, qzk_test::splitWords("--title " + qzk_test::sampleTitleDir() + " --frames 8"));
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string err = qzk_test::readFile(runs[i].errFile);
        EXPECT_EQ(runs[i].status, 2) << names[i] << "\n" << err;
        const std::string said = std::string("qzk_host: cannot write the audio log ") + names[i] +
                                 " (the standard output): it is open for reading only\n";
        EXPECT_NE(err.find(said), std::string::npos) << said << err;
        EXPECT_FALSE(fs::exists(path("players" + std::to_string(i)))) << names[i] << ": the run started";
    }
}

// A block device is a disk: an output named by it, or by a link to it, is
// refused before the run (status 2), naming it and where the link led, and
// nothing is written to it.
TEST_F(HostOutputsTest, ABlockDeviceIsRefusedBeforeTheRun) {
    std::string why;
    if (!qzk_test::makeBlockDevice(path("disk"), why)) GTEST_SKIP() << why;
    fs::create_symlink("disk", dir / "to-disk");
    const std::string disk = fs::canonical(dir / "disk").string();
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"--audio-mix " + path("disk"),
         "qzk_host: cannot write the audio mix " + path("disk") + ": it is a block device"},
        {"--audio-log " + path("to-disk"),
         "qzk_host: cannot write the audio log " + path("to-disk") + " (leads to " + disk + "): it is a block device"},
    };
    std::vector<std::vector<std::string>> args;
    std::vector<std::string> said;
    for (size_t i = 0; i < std::size(cases); ++i) {
        args.push_back(hostArgs("players" + std::to_string(i), cases[i].args));
        said.push_back(path("output" + std::to_string(i) + ".txt"));
    }
    const std::vector<int> status = qzk_test::runHostPrograms(args, said);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string output = qzk_test::readFile(said[i]);
        EXPECT_EQ(status[i], 2) << cases[i].args << "\n" << output;
        EXPECT_NE(output.find(cases[i].said + "\n"), std::string::npos) << cases[i].said << "\n" << output;
    }
    EXPECT_TRUE(qzk_test::isBlockDevice(path("disk")));
}

// The mix of a run starts at the audio log's time 0: the first sound is
// heard when the log says it started (the splash's first sounds, in the
// first frame step, one frame of the 60 Hz clock after time 0), within one
// frame, not at the file's start.
TEST_F(HostOutputsTest, TheMixStartsAtTheAudioLogsClockZero) {
    std::string output;
    ASSERT_EQ(runHost("players", "--audio-log " + path("log.txt") + " --audio-mix " + path("mix.wav"), output), 0)
        << output;
    const std::string log = qzk_test::readFile(path("log.txt"));
    const size_t start = log.find(" Start ");
    ASSERT_NE(start, std::string::npos) << log;
    const uint64_t firstStartUs = std::stoull(log.substr(log.rfind('\n', start) + 1));  // npos + 1 is 0
    ASSERT_GE(firstStartUs, 16000u) << "the title's first sound comes with its first frame step";
    const std::vector<int16_t> mix = qzk_test::wavSamples(qzk_test::readFile(path("mix.wav")));
    size_t firstSound = 0;
    while (firstSound < mix.size() && mix[firstSound] == 0) ++firstSound;
    ASSERT_LT(firstSound, mix.size()) << "the mix is silent";
    const double heardAtUs = static_cast<double>(firstSound / 2) * 1e6 / 22050.0;
    EXPECT_GE(heardAtUs + 1e6 / 22050.0, static_cast<double>(firstStartUs));
    EXPECT_LT(heardAtUs, static_cast<double>(firstStartUs) + 1e6 / 60.0);
}

namespace {

// The recorded play of the window (--record), written by the host's run of
// the probe application in this program.
class HostRecordTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        probe = dlopen((qzk_test::binaryDir() + "/libqzk_host_probe_app.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(probe, nullptr) << dlerror();
        create = reinterpret_cast<HostCreateApp>(dlsym(probe, "CreateApp"));
        ASSERT_NE(create, nullptr);
        put("input.txt", "1 button 0x10\n2 button 0\n");
    }
    void TearDown() override {
        Platform::Control::resetAll();
        if (probe != nullptr) dlclose(probe);
        TempFolderTest::TearDown();
    }
    // A run recording into file; its status, and what it said in error.
    int record(const std::string& file, std::string& said) {
        HostOptions o;
        o.titleDir = qzk_test::sampleTitleDir();  // not read by the probe
        o.profileDir = path("players");
        o.inputScript = path("input.txt");
        o.recordScript = file;
        o.frames = 4;
        int status = -1;
        testing::internal::CaptureStderr();
        qzk_test::captureStdout([&] { status = runHostApp(o, create, nullptr, nullptr); });
        said = testing::internal::GetCapturedStderr();
        return status;
    }
    void* probe = nullptr;
    HostCreateApp create = nullptr;
};

class HostRecordNodeTest : public HostRecordTest, public testing::WithParamInterface<Node> {};

}  // namespace

TEST_P(HostRecordNodeTest, TheRecordingGoesIntoTheNodeItNames) {
    std::string said;
    ASSERT_EQ(record(path("plain.txt"), said), 0) << said;
    const std::string written = qzk_test::readFile(path("plain.txt"));
    ASSERT_NE(written.find("1 button 0x10"), std::string::npos) << written;

    fs::create_directories(dir / "nodes");
    OutputNode node(GetParam(), dir / "nodes", "play.txt");
    std::string why;
    if (GetParam() == Node::Device && !node.makeDevice(why)) GTEST_SKIP() << why;
    EXPECT_EQ(record(node.path(), said), 0) << said;
    EXPECT_TRUE(node.unchanged()) << node.path() << " was replaced";
    if (GetParam() != Node::Device) EXPECT_EQ(node.received(), written);
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir / "nodes"), {})), 1u);
}

INSTANTIATE_TEST_SUITE_P(Nodes, HostRecordNodeTest, testing::Values(Node::Device, Node::Fifo, Node::Link), nodeName);

// A recording into a FIFO that no program reads is not waited for: the run
// ends with status 4, naming it. Should the write wait all the same, a
// reader comes after a long while to let it end, and the case fails.
TEST_F(HostRecordTest, AFifoNoProgramReadsFailsTheRunWithoutWaiting) {
    const std::string fifo = path("play.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
    std::atomic<bool> done{false};
    bool waited = false;
    std::thread rescue([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!done) {
            waited = true;
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (fd >= 0) ::close(fd);
        }
    });
    std::string said;
    const int status = record(fifo, said);
    done = true;
    rescue.join();
    EXPECT_FALSE(waited) << "the recording waited for a reader";
    EXPECT_EQ(status, 4) << said;
    EXPECT_NE(said.find("cannot write the recorded play " + fifo + ": no program reads it"), std::string::npos) << said;
    EXPECT_TRUE(qzk_test::isFifo(fifo));
}

// The probe application hands down no longest package name: the host lists
// no downloads for it and says so.
TEST_F(HostRecordTest, NoDownloadIsListedWithoutANameBoundAndTheHostSaysSo) {
    std::string said;
    ASSERT_EQ(record(path("plain.txt"), said), 0) << said;
    EXPECT_NE(said.find("qzk_host: the game handed down no longest package name: no downloads are listed\n"),
              std::string::npos)
        << said;
}

TEST_F(HostRecordTest, AFullDeviceFailsTheRunNamingTheFile) {
    std::string why;
    if (!qzk_test::makeCharDevice(path("full"), qzk_test::kFullMinor, why)) GTEST_SKIP() << why;
    std::string said;
    EXPECT_EQ(record(path("full"), said), 4) << said;
    EXPECT_NE(said.find("cannot write the recorded play " + path("full") + ": No space left on device"),
              std::string::npos)
        << said;
    EXPECT_TRUE(qzk_test::isCharDevice(path("full"), qzk_test::kFullMinor));
}
