// The save file across two runs of the desktop host on one players' folder:
// the first run starts a new profile and leaves it at exit, the second loads
// it and writes the same bytes back. An output of the host that waits (a
// FIFO no one reads yet) does not hold the save back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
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

// The audio log goes into a FIFO whose reader comes only once the save is on
// disk: the host writes its outputs after the game has exited and saved, so
// the save is there while the host still waits to write the log; the reader
// then takes the log (empty: the fixture title plays no sound) until the
// host closes it.
TEST_F(ProfileHostRunTest, AnAudioLogNoOneReadsYetDoesNotHoldTheSaveBack) {
    const std::string fifo = path("audio.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
    const std::filesystem::path save = dir / "players" / "1" / "savedata";
    std::atomic<bool> hostDone{false};
    int status = -1;
    std::thread host([&] {
        status = qzk_test::runHostProgram(
            {"--title", path("title"), "--frames", "4", "--profile-dir", path("players"), "--audio-log", fifo},
            path("host-output.txt"));
        hostDone = true;
    });
    // The save comes well within this; a host held at its log never makes it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(save) && !hostDone && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool savedBeforeTheReader = std::filesystem::exists(save);
    const std::vector<unsigned char> saved = qzk_test::readBytes(save);

    // The reader: everything until the host's writer is gone (or the host
    // ended without ever opening the FIFO).
    std::string log;
    bool writerCameAndWent = false;
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    while (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
        char chunk[65536];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) log.append(chunk, static_cast<size_t>(n));
        writerCameAndWent = n == 0 && (p.revents & POLLHUP) != 0;
        if (writerCameAndWent || (n <= 0 && hostDone)) break;
    }
    if (fd >= 0) ::close(fd);
    host.join();
    const std::string out = qzk_test::readFile(path("host-output.txt"));
    ASSERT_GE(fd, 0) << std::strerror(openError);
    EXPECT_TRUE(savedBeforeTheReader) << "the save was not written while the audio log waited for its reader\n" << out;
    EXPECT_EQ(status, 0) << out;
    ASSERT_EQ(saved.size(), 2048u) << out;
    EXPECT_EQ(wordAt(saved, 0), 0x182520EAu);
    EXPECT_TRUE(writerCameAndWent) << out;
    EXPECT_EQ(log, "");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}
