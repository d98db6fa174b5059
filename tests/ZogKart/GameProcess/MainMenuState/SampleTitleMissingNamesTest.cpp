// A copy of the sample title that lacks one cue (the splash's "cheer", taken
// out of the sound project) and one page control (the main menu page's
// "hint_text", renamed in the page file, which is repacked into Data/ui.waf
// with qzk_waf): the host's missing-name report names both, once each, and
// the play still ends well.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// text with its one occurrence of from replaced by to; the test fails when
// from is not there exactly once.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SampleTitleMissingNamesTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(fs::exists(qzk_test::sampleTitleDir() + "/Data/ui.waf")) << "build the sample_title target first";
        fs::copy(qzk_test::sampleTitleDir(), dir / "title", fs::copy_options::recursive);
        const fs::path project = dir / "title/Data/Sound/QuorinZogKart.soundproject";
        ASSERT_TRUE(qzk_test::writeFile(
            project,
            replaceOnce(qzk_test::readFile(project),
                        "<C Name=\"cheer\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"cheer.wav\"/></C>", "")));
        const fs::path ui = dir / "title/Data/ui.waf";
        ASSERT_EQ(qzk_test::runTool("qzk_waf", {"extract-all", ui.string(), path("ui")}), 0);
        const fs::path page = dir / "ui/Page/menu_main_menu_copy_02.xml";
        ASSERT_TRUE(qzk_test::writeFile(
            page, replaceOnce(qzk_test::readFile(page), "<Image Name=\"hint_text\"", "<Image Name=\"hint_words\"")));
        ASSERT_EQ(qzk_test::runTool("qzk_waf", {"pack", ui.string(), path("ui")}), 0);
    }
};

}  // namespace

TEST_F(SampleTitleMissingNamesTest, TheReportNamesTheMissingCueAndPageControlOnceEach) {
    const std::string output = path("host.txt");
    const int status =
        qzk_test::runHostProgram({"--title", path("title"), "--frames", "2400", "--input",
                                  qzk_test::sourceDir() + "/data/sample/menu-script.txt", "--profile-dir",
                                  path("players"), "--missing", path("names.txt"), "--audio-mix", path("mix.wav")},
                                 output);
    const std::string text = qzk_test::readFile(output);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("the game left after"), std::string::npos) << text;
    // The main menu page was entered more than once (back from the options
    // page) and the cue asked for once: each name is still listed once.
    EXPECT_EQ(qzk_test::readFile(path("names.txt")), "cue: cheer\npage control: hint_text\n");
    EXPECT_NE(text.find("names not found: 2, listed in " + path("names.txt")), std::string::npos) << text;
    // What played, mixed into the WAV file named on the command line.
    const std::string mix = qzk_test::readFile(path("mix.wav"));
    ASSERT_GT(mix.size(), 44u);
    EXPECT_EQ(mix.substr(0, 4), "RIFF");
    EXPECT_EQ(mix.substr(8, 4), "WAVE");
}
