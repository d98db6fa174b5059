// The save file across two runs of the desktop host on one players' folder:
// the first run starts a new profile and leaves it at exit, the second loads
// it and writes the same bytes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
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
