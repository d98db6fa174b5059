// The save file across two runs of the desktop host on one players' folder:
// the first run starts a new profile and leaves it at exit, the second loads
// it and writes the same bytes back. An output of the host in a FIFO that no
// program reads holds neither the run nor the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/Support/FixtureTitle.h"
#include "tests/Support/TestSupport.h"

namespace {

class ProfileHostRunTest : public qzk_test::FixtureTitleHostTest {
protected:
    // Every file below the players' folder, by path relative to it.
    std::vector<std::string> playerFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "players"))
            if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), dir / "players").string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using qzk_test::wordAt;

// The play time (statistics item 1, fx32 seconds): after the statistics
// record's key at 348 and item 0's 816 bytes.
constexpr size_t kPlayTimeOffset = 348 + 4 + 816;

}  // namespace

TEST_F(ProfileHostRunTest, SecondRunLoadsWhatTheFirstSaved) {
    // The host's default player is player 1, whose folder the device makes.
    const std::filesystem::path save = dir / "players" / "1" / "savedata";

    int status = -1;
    std::string first = runHost(status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_TRUE(contains(first, "[PlayerProfile] Saved data not available.")) << first;
    EXPECT_FALSE(contains(first, "[PlayerProfile] Save data loaded.")) << first;
    ASSERT_TRUE(std::filesystem::exists(save)) << first;
    std::vector<unsigned char> firstBytes = qzk_test::readBytes(save);
    EXPECT_EQ(firstBytes.size(), 2048u);
    EXPECT_EQ(wordAt(firstBytes, 0), 0x182520EAu);
    const uint32_t firstPlayTime = wordAt(firstBytes, kPlayTimeOffset);
    EXPECT_GT(firstPlayTime, 0u);

    std::string second = runHost(status);
    ASSERT_EQ(status, 0) << second;
    EXPECT_TRUE(contains(second, "[PlayerProfile] Save data loaded.")) << second;
    EXPECT_FALSE(contains(second, "Saved data not available.")) << second;
    EXPECT_FALSE(contains(second, "Deserialize player profile data")) << second;
    // The same run on the virtual clock adds the same play time again; every
    // other byte is written back as it was loaded.
    std::vector<unsigned char> secondBytes = qzk_test::readBytes(save);
    ASSERT_EQ(secondBytes.size(), 2048u);
    EXPECT_EQ(wordAt(secondBytes, kPlayTimeOffset), 2 * firstPlayTime);
    for (size_t i = 0; i < 4; ++i) secondBytes[kPlayTimeOffset + i] = firstBytes[kPlayTimeOffset + i];
    EXPECT_EQ(secondBytes, firstBytes);

    // Nothing was kept aside and no temporary file is left beside the save.
    EXPECT_EQ(playerFiles(), (std::vector<std::string>{"1/savedata", "learninglog-app.txt", "learninglog-device.txt"}));
}

// Every output of the host in a FIFO that no program reads: the host waits
// for no reader, neither during the run (a saved frame) nor after it (the
// audio log, the missing-name report; the audio mix, which the fixture title
// gives no sound for, is written as the log is). Each run plays its frames,
// saves and ends, naming the output that took nothing, with status 4; the
// FIFO stays. Should a host wait all the same, a reader comes after a long
// while to let it end, and the case fails.
TEST_F(ProfileHostRunTest, AnOutputNoProgramReadsHoldsNeitherTheRunNorTheSave) {
    const struct {
        const char* what;
        const char* option;
        const char* fifo;  // the option's file, in the case's folder
        const char* says;  // the start of the host's line that names it
    } cases[] = {
        {"a saved frame", "--save-frame 2 --png-prefix", "shot", "qzk_host: cannot create "},
        {"the audio log", "--audio-log", "log.txt", "audio: cannot write the audio log "},
        {"the missing-name report", "--missing", "missing.txt", "qzk_host: cannot write the missing-name report "},
    };
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> fifos, outputs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string folder = path("case" + std::to_string(i));
        std::filesystem::create_directories(folder);
        const std::string named = folder + "/" + cases[i].fifo;
        fifos.push_back(std::string(cases[i].fifo) == "shot" ? named + "_00002.png" : named);
        ASSERT_EQ(::mkfifo(fifos.back().c_str(), 0644), 0) << std::strerror(errno);
        runs.push_back(qzk_test::splitWords("--title " + path("title") + " --frames 4 --profile-dir " + folder +
                                            "/players " + cases[i].option + " " + named));
        outputs.push_back(folder + "/host-output.txt");
    }
    std::atomic<bool> hostsDone{false};
    std::vector<int> status;
    std::thread hosts([&] {
        status = qzk_test::runHostPrograms(runs, outputs);
        hostsDone = true;
    });
    // The runs take a few seconds; a host held by its output never ends on its own.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!hostsDone && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool endedUnread = hostsDone;
    while (!hostsDone) {
        for (const std::string& fifo : fifos) {
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            char chunk[65536];
            for (int n = 0; n < 100 && fd >= 0 && ::read(fd, chunk, sizeof chunk) != 0; ++n)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fd >= 0) ::close(fd);
        }
    }
    hosts.join();
    EXPECT_TRUE(endedUnread) << "a host waited for a reader of its output";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string out = qzk_test::readFile(outputs[i]);
        EXPECT_EQ(status[i], 4) << c.what << "\n" << out;
        EXPECT_TRUE(contains(out, "ran 4 frames")) << c.what << "\n" << out;
        EXPECT_TRUE(contains(out, c.says + fifos[i] + ": no program reads it\n")) << c.what << "\n" << out;
        const std::vector<unsigned char> saved =
            qzk_test::readBytes(path("case" + std::to_string(i) + "/players/1/savedata"));
        EXPECT_EQ(saved.size(), 2048u) << c.what << "\n" << out;
        EXPECT_EQ(wordAt(saved, 0), 0x182520EAu) << c.what;
        EXPECT_TRUE(std::filesystem::is_fifo(fifos[i])) << c.what;
    }
}
