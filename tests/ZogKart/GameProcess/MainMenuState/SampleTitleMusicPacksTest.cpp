// The desktop host on the sample title, whose downloaded content folder holds
// the first music pack: from the main menu page the music packs page opens
// with pack 0 present and off, packs 1 and 2 absent, and its first-visit
// introduction. Checked from the saved frame and the audio log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/GLTestSupport.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using qzk_test::Rgba;

const int kPacksFrame = 980;  // the page, 120 frames after A

void expectNear(Rgba got, Rgba want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 4) << what << " " << got;
    EXPECT_NEAR(got.g, want.g, 4) << what << " " << got;
    EXPECT_NEAR(got.b, want.b, 4) << what << " " << got;
}

class SampleTitleMusicPacks : public qzk_test::TempFolderTest {};

TEST_F(SampleTitleMusicPacks, TheFirstPackIsPresentThroughTheDownloadFolder) {
    const std::string title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title + "/MDLs/BACKGROUND_MUSIC_1/package")) << "build sample_title first";
    // Down from the play button onto the music packs button, then A.
    ASSERT_TRUE(qzk_test::writeFile(path("script.txt"), "820 button 2\n824 button 0\n860 button 16\n864 button 0\n"));
    const std::vector<std::string> args{"--title",       title,
                                        "--profile-dir", path("profiles"),
                                        "--frames",      "991",
                                        "--input",       path("script.txt"),
                                        "--png-prefix",  path("frame"),
                                        "--audio-log",   path("audio.txt"),
                                        "--save-frame",  std::to_string(kPacksFrame)};
    const int status = qzk_test::runHostProgram(args, path("host.txt"));
    ASSERT_EQ(status, 0) << qzk_test::readFile(path("host.txt"));
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", kPacksFrame);
    qzk_test::PngPicture p;
    ASSERT_TRUE(qzk_test::readPng(path(name), p));
    // Pack 0 focused in its present-and-off picture, its hint; packs 1 and 2 absent.
    expectNear(p.pixel(72, 132), Rgba{128, 56, 56, 255}, "pack 0");
    expectNear(p.pixel(160, 132), Rgba{116, 116, 116, 255}, "pack 1");
    expectNear(p.pixel(248, 132), Rgba{120, 120, 120, 255}, "pack 2");
    expectNear(p.pixel(100, 34), Rgba{240, 80, 80, 255}, "pack 0 hint");
    std::istringstream lines(qzk_test::readFile(path("audio.txt")));
    std::string line;
    bool introduced = false;
    while (std::getline(lines, line))
        if (line.find(" Start ") != std::string::npos &&
            line.find("h_BN_MicromodsArSpclBnssFrYrGm_3") != std::string::npos)
            introduced = true;
    EXPECT_TRUE(introduced);
}

}  // namespace
