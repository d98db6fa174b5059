// The downloaded content folder read into the device's download list: each
// sub-folder with a package name, in name order; folders without a usable
// name are named in the report and skipped; a missing folder lists nothing,
// a file in its place is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Control/Reset.h"
#include "Platform/Host/HostDownloads.h"
#include "tests/Support/TestSupport.h"

namespace {

// The longest package name the title handed down.
const size_t kLongestName = 20;

class HostDownloadsTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Platform::Control::resetAll();
    }
    void TearDown() override {
        Platform::Control::resetAll();
        TempFolderTest::TearDown();
    }
};

TEST_F(HostDownloadsTest, EachNamedFolderIsADownloadInNameOrder) {
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/b_music/package"), "BACKGROUND_MUSIC_3\n"));
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/a_music/package"), "BACKGROUND_MUSIC_1\r\nignored\n"));
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/c_empty/package"), "\n"));
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/d_none/readme"), "no name here\n"));
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/loose_file"), "not a folder\n"));
    std::string err;
    EXPECT_EQ(readDownloads(path("MDLs"), 1, kLongestName, err), 2);
    const std::vector<std::string> list = LTM::CMicroDownloads().get(1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], path("MDLs/a_music"));
    EXPECT_EQ(list[1], path("MDLs/b_music"));
    EXPECT_EQ(LTM::CMetaInfo(list[0]).GetPackageName().raw(), "BACKGROUND_MUSIC_1");
    EXPECT_EQ(LTM::CMetaInfo(list[1]).GetPackageName().raw(), "BACKGROUND_MUSIC_3");
    EXPECT_TRUE(LTM::CMicroDownloads().get(2).empty());
    EXPECT_NE(err.find(path("MDLs/c_empty/package") + ": empty package name"), std::string::npos) << err;
    EXPECT_NE(err.find(path("MDLs/d_none/package") + ": no package name"), std::string::npos) << err;
}

TEST_F(HostDownloadsTest, AMissingFolderListsNothing) {
    LTM::CMicroDownloads::SetDownloads(1, {"old"});
    std::string err;
    EXPECT_EQ(readDownloads(path("nowhere"), 1, kLongestName, err), 0);
    EXPECT_TRUE(LTM::CMicroDownloads().get(1).empty());
    EXPECT_EQ(err, "");
}

// A file where the folder should be is said, naming it; the run goes on
// with no downloads, as with a players' folder that cannot be made.
TEST_F(HostDownloadsTest, AFileGivenAsTheFolderIsSaid) {
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs"), "not a folder\n"));
    LTM::CMicroDownloads::SetDownloads(1, {"old"});
    std::string err;
    EXPECT_EQ(readDownloads(path("MDLs"), 1, kLongestName, err), 0);
    EXPECT_TRUE(LTM::CMicroDownloads().get(1).empty());
    EXPECT_EQ(err, path("MDLs") + ": not a folder; no downloads are listed\n");
}

// The longest name is the title's, handed down: a first line of that many
// characters names a download, one character more names none, whatever the
// bound is.
TEST_F(HostDownloadsTest, TheLongestNameIsTheOneHandedDown) {
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/a/package"), "BACKGROUND_MUSIC_1\n"));
    ASSERT_TRUE(qzk_test::writeFile(path("MDLs/b/package"), "KART_TRACK_EXPANSION\n"));
    const struct {
        size_t longest;
        std::vector<std::string> listed;
        std::string refused;  // the report
    } cases[] = {
        {20, {path("MDLs/a"), path("MDLs/b")}, ""},
        {19,
         {path("MDLs/a")},
         path("MDLs/b/package") +
             ": its first line is longer than any package name (19 characters); the folder is not a download\n"},
        {17,
         {},
         path("MDLs/a/package") +
             ": its first line is longer than any package name (17 characters); the folder is not a download\n" +
             path("MDLs/b/package") +
             ": its first line is longer than any package name (17 characters); the folder is not a download\n"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(readDownloads(path("MDLs"), 1, c.longest, err), static_cast<int>(c.listed.size())) << c.longest;
        EXPECT_EQ(LTM::CMicroDownloads().get(1), c.listed) << c.longest;
        EXPECT_EQ(err, c.refused) << c.longest;
    }
}

}  // namespace
