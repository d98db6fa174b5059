// The track preview's voice file: blocks by track across runs of empty and
// comment lines, cue names kept as they stand, the last line without a line
// feed, and the member missing from the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewVoice.h"
#include "tests/Support/PackArchive.h"
#include "tests/Support/TestSupport.h"

namespace {

using Blocks = TrackPreviewVoice::Blocks;

// One parse input, the blocks it should yield when parsed into an empty Blocks, and the case's
// name, which is printed when the two differ.
struct ParseCase {
    const char* what;
    std::string text;
    Blocks blocks;
};

class VoiceParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VoiceParseTest, MakesOneBlockATrackInFileOrder) {
    const ParseCase& c = GetParam();
    Blocks blocks;
    // parse fills the Blocks it is given rather than returning them, so this case starts from an
    // empty one.
    TrackPreviewVoice::parse(c.text, blocks);
    EXPECT_EQ(blocks, c.blocks) << c.what;
}

// In the first case four line feeds in a row close the block of "a" once, and the trailing empty
// line opens no empty block, giving {a}, {b, c}. A line holding only "\r" is not empty, so it
// becomes a name and "cue\r\n\r\nnext\n" stays one block of three.
INSTANTIATE_TEST_SUITE_P(
    Files, VoiceParseTest,
    ::testing::Values(ParseCase{"runs of empty lines end a block once", "a\n\n\n\nb\nc\n\n", {{"a"}, {"b", "c"}}},
                      ParseCase{"comments neither end nor start a block",
                                "# head\n\n#x\na\n# inside\nb\n\n\n# between\n\nc\n",
                                {{"a", "b"}, {"c"}}},
                      ParseCase{"a last line without a line feed", "a\n\nb", {{"a"}, {"b"}}},
                      ParseCase{"a carriage return stays in the name; a line of one is a name too",
                                "cue\r\n\r\nnext\n",
                                {{"cue\r", "\r", "next"}}},
                      ParseCase{"blanks stay", " a \n\n", {{" a "}}},
                      ParseCase{"nothing but empty and comment lines", "\n\n# only\n\n", {}},
                      ParseCase{"an empty file", "", {}}));

// parse appends after any blocks already held and clears none, so the block loaded earlier stays
// first.
TEST(VoiceParse, AppendsToTheBlocksItIsGiven) {
    Blocks blocks{{"old"}};
    TrackPreviewVoice::parse("new\n", blocks);
    EXPECT_EQ(blocks, (Blocks{{"old"}, {"new"}}));
}

class VoiceLoadTest : public qzk_test::TempFolderTest {};

TEST_F(VoiceLoadTest, ReadsTheMemberOrSaysWhichMemberIsMissing) {
    // The member opens with a comment line and ends without a line feed, which covers both cases
    // again through load.
    ASSERT_TRUE(qzk_test::writeFile(dir / "with" / "TrackPreviewVoice", "# tracks\ntp_a\ntp_b\n\ntp_c"));
    // This archive holds a different member, so the lookup of TrackPreviewVoice fails.
    ASSERT_TRUE(qzk_test::writeFile(dir / "without" / "KartUnlock", "0\n"));
    waf_archive* with = qzk_test::packArchive(dir / "with", path("with.waf"));
    waf_archive* without = qzk_test::packArchive(dir / "without", path("without.waf"));
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    Blocks blocks;
    EXPECT_TRUE(TrackPreviewVoice::load(with, blocks));
    EXPECT_EQ(blocks, (Blocks{{"tp_a", "tp_b"}, {"tp_c"}}));
    // loaded starts true, so the check below shows that load itself returned false.
    bool loaded = true;
    std::string out = qzk_test::captureStdout([&] { loaded = TrackPreviewVoice::load(without, blocks); });
    EXPECT_FALSE(loaded);
    EXPECT_NE(out.find("no member \"TrackPreviewVoice\""), std::string::npos) << out;
    // A null archive gets the same missing-member message as an archive without the member.
    out = qzk_test::captureStdout([&] { loaded = TrackPreviewVoice::load(nullptr, blocks); });
    EXPECT_FALSE(loaded);
    EXPECT_NE(out.find("no member \"TrackPreviewVoice\""), std::string::npos) << out;
    // Neither failed load touched blocks: the two blocks from the first load remain.
    EXPECT_EQ(blocks.size(), 2u);
    waf_archive_close(with);
    waf_archive_close(without);
}

}  // namespace
