// The desktop host plays the sample title into the garage round: the main
// menu page's garage button (two moves down, then A) lands on the round
// page, whose belt, rim and clock run with the round's music and the belt's
// sound, and every name the round asks for is in the title. Checked from
// outside: the host's output, the audio stand-in's log and saved frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/GLTestSupport.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using qzk_test::Rgba;

const int kMenuFrame = 871;    // the main menu page, before A
const int kGarageFrame = 971;  // the round page, its first second
// The belt starts once the nuts have sparkled (3 s) and the first question
// has been spoken.
const int kFrames = 1471;

void expectNear(Rgba got, Rgba want, const std::string& what) {
    const int tolerance = 14;
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " " << got;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " " << got;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " " << got;
}

TEST(GarageRun, TheMainMenusGarageButtonLandsOnTheRunningRoundPage) {
    const std::string title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title + "/Data/ui.waf")) << "build the sample_title target first";
    qzk_test::TempFolder folder;
    const std::string out = folder.file("host.txt");
    const std::vector<std::string> args{"--title",       title,
                                        "--profile-dir", folder.file("profiles"),
                                        "--frames",      std::to_string(kFrames),
                                        "--input",       qzk_test::sourceDir() + "/data/sample/garage-script.txt",
                                        "--png-prefix",  folder.file("frame"),
                                        "--audio-log",   folder.file("audio.txt"),
                                        "--missing",     folder.file("absent-names.txt"),
                                        "--save-frame",  std::to_string(kMenuFrame),
                                        "--save-frame",  std::to_string(kGarageFrame)};
    const int status = qzk_test::runHostProgram(args, out);
    const std::string output = qzk_test::readFile(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << output;
    for (const char* bad : {"rror", "ssert", "Sanitizer", "has no", "not loaded"})
        EXPECT_EQ(output.find(bad), std::string::npos) << bad << "\n" << output;
    EXPECT_EQ(qzk_test::readFile(folder.file("absent-names.txt")), "");

    std::vector<std::string> started;
    std::istringstream lines(qzk_test::readFile(folder.file("audio.txt")));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string time, op, id, path;
        fields >> time >> op >> id >> path;
        if (op == "Start") started.push_back(std::filesystem::path(path).stem().string());
    }
    for (const char* cue : {"QLM_Gadget_loop", "conveyorbelt"})
        EXPECT_NE(std::find(started.begin(), started.end(), cue), started.end()) << cue;

    auto frame = [&](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", n);
        qzk_test::PngPicture p;
        EXPECT_TRUE(qzk_test::readPng(folder.file(name), p)) << name;
        return p;
    };
    // The rim's inner disc (6a6a74) in the middle and the garage wall's blue
    // above the rim (its gradient 3a5a78 to 10202e, a fifth of the way down);
    // neither is on the main menu page.
    const qzk_test::PngPicture garage = frame(kGarageFrame);
    expectNear(garage.pixel(160, 100), Rgba{106, 106, 116, 255}, "rim");
    expectNear(garage.pixel(240, 45), Rgba{50, 79, 106, 255}, "wall");
    const qzk_test::PngPicture menu = frame(kMenuFrame);
    EXPECT_GT(std::abs(menu.pixel(160, 100).r - 106) + std::abs(menu.pixel(160, 100).b - 116), 40)
        << menu.pixel(160, 100);
}

}  // namespace
