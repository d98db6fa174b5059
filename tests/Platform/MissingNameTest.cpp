// The device layer's missing-name report: each name once with what asked for
// it, sorted, nothing from inside a run of tries, and the written file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Control/MissingNames.h"
#include "Platform/MissingName.h"
#include "tests/Support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class MissingNameTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Platform::MissingNames::clear();
    }
    void TearDown() override {
        Platform::MissingNames::clear();
        TempFolderTest::TearDown();
    }
};

}  // namespace

TEST_F(MissingNameTest, EachNameIsKeptOnceWithWhatAskedForItSorted) {
    Platform::reportMissing("page control", "hint_text");
    Platform::reportMissing("cue", "ui_select");
    Platform::reportMissing("cue", "cheer");
    Platform::reportMissing("cue", "ui_select");         // asked again: still one line
    Platform::reportMissing("sound file", "ui_select");  // the same name asked by another loader
    Platform::reportMissing("cue", "");                  // no name: nothing to report
    Platform::reportMissing("cue", nullptr);
    EXPECT_EQ(Platform::MissingNames::lines(),
              (Lines{"cue: cheer", "cue: ui_select", "page control: hint_text", "sound file: ui_select"}));
    Platform::MissingNames::clear();
    EXPECT_TRUE(Platform::MissingNames::lines().empty());
}

// Tries (a fallback extension, an optional file) record nothing, also when
// nested; the report resumes when the last one ends.
TEST_F(MissingNameTest, TriesRecordNothing) {
    {
        Platform::QuietLookups tries;
        Platform::reportMissing("picture", "a.udi");
        {
            Platform::QuietLookups inner;
            Platform::reportMissing("picture", "a.tga");
        }
        Platform::reportMissing("picture", "a.bmp");
    }
    EXPECT_TRUE(Platform::MissingNames::lines().empty());
    Platform::reportMissing("picture", "a");
    EXPECT_EQ(Platform::MissingNames::lines(), (Lines{"picture: a"}));
}

TEST_F(MissingNameTest, TheReportFileHasOneLineEachAndIsEmptyWhenNothingIsMissing) {
    ASSERT_TRUE(Platform::MissingNames::write(path("none.txt")));
    EXPECT_TRUE(std::filesystem::exists(path("none.txt")));
    EXPECT_EQ(qzk_test::readFile(path("none.txt")), "");
    Platform::reportMissing("font", "XJCurry_25.bin");
    Platform::reportMissing("archive member", "LoadingConfig");
    ASSERT_TRUE(Platform::MissingNames::write(path("two.txt")));
    EXPECT_EQ(qzk_test::readFile(path("two.txt")), "archive member: LoadingConfig\nfont: XJCurry_25.bin\n");
    EXPECT_FALSE(Platform::MissingNames::write(path("no-such-folder/report.txt")));
}
