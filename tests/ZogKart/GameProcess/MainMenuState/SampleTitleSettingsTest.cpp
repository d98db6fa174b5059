// The desktop host on the sample title: from the main menu page through the
// options page to the sound settings page, which shows both levels full
// (bars across their areas) on its tinted plates and speaks its instruction.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Support/GLTestSupport.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using qzk_test::Rgba;

const int kSettingsFrame = 1040;  // the page, 80 frames after A on the sound option

void expectColour(Rgba got, Rgba want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 4) << what << " " << got;
    EXPECT_NEAR(got.g, want.g, 4) << what << " " << got;
    EXPECT_NEAR(got.b, want.b, 4) << what << " " << got;
}

class SampleTitleSettings : public qzk_test::TempFolderTest {};

TEST_F(SampleTitleSettings, TheSoundSettingsPageShowsFullBarsOnItsPlates) {
    const std::string title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title + "/Data/ui.waf")) << "build sample_title first";
    // Down onto the music packs button, left onto options, A; down onto the sound option, A.
    ASSERT_TRUE(qzk_test::writeFile(path("script.txt"),
                                    "820 button 2\n824 button 0\n840 button 8\n844 button 0\n860 button 16\n"
                                    "864 button 0\n920 button 2\n924 button 0\n960 button 16\n964 button 0\n"));
    const std::vector<std::string> args{"--title",       title,
                                        "--profile-dir", path("profiles"),
                                        "--frames",      "1051",
                                        "--input",       path("script.txt"),
                                        "--png-prefix",  path("frame"),
                                        "--audio-log",   path("audio.txt"),
                                        "--save-frame",  std::to_string(kSettingsFrame)};
    ASSERT_EQ(qzk_test::runHostProgram(args, path("host.txt")), 0) << qzk_test::readFile(path("host.txt"));
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", kSettingsFrame);
    qzk_test::PngPicture p;
    ASSERT_TRUE(qzk_test::readPng(path(name), p));
    const Rgba bar{48, 224, 255, 255};
    expectColour(p.pixel(121, 82), bar, "music bar start");
    expectColour(p.pixel(197, 82), bar, "music bar end");
    expectColour(p.pixel(160, 142), bar, "effects bar");
    expectColour(p.pixel(210, 82), Rgba{254, 117, 18, 255}, "music plate past the bar");
    expectColour(p.pixel(50, 20), Rgba{242, 255, 23, 255}, "top plate");
    expectColour(p.pixel(50, 150), Rgba{226, 24, 110, 255}, "effects plate");
    EXPECT_NE(qzk_test::readFile(path("audio.txt")).find("h_BN_ChangeMscAndSndEffctsSttn_5"), std::string::npos);
}

}  // namespace
