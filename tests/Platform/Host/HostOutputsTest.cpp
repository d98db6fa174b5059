// Where the host puts what its output options name: a device node or a FIFO
// is written in place and stays the node it was, a symbolic link is
// followed to the file it names (the link stays a link), and an output that
// takes no data (a full device, a FIFO whose reader went away) ends the run
// with status 4 and a message naming the file. The audio mix keeps the
// audio log's clock. Every node is made in the test's own folder.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>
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
    // The arguments of a host run on the sample title for 8 frames (its
    // loading screen, whose spoken tip starts at 1.1 s), from a fresh
    // players' folder.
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
    EXPECT_NE(output.find("cannot write the audio mix " + path("mix.wav") + ": Broken pipe"), std::string::npos)
        << output;
    EXPECT_TRUE(qzk_test::isFifo(path("mix.wav")));
}

// The mix of a run starts at the audio log's time 0: the first sound is
// heard when the log says it started (the title's spoken tip at 1.1 s,
// within one frame of the 60 Hz clock), not at the file's start.
TEST_F(HostOutputsTest, TheMixStartsAtTheAudioLogsClockZero) {
    std::string output;
    ASSERT_EQ(runHost("players", "--audio-log " + path("log.txt") + " --audio-mix " + path("mix.wav"), output), 0)
        << output;
    const std::string log = qzk_test::readFile(path("log.txt"));
    const size_t start = log.find(" Start ");
    ASSERT_NE(start, std::string::npos) << log;
    const uint64_t firstStartUs = std::stoull(log.substr(log.rfind('\n', start) + 1));  // npos + 1 is 0
    ASSERT_GT(firstStartUs, 500000u) << "the title's first sound comes after its loading starts";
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
