// The race part of the sample title's race script (data/sample/race-script.txt)
// is what the race driver (RaceDriverInput.h: the lane driver, the launch
// quiz's taps and A) presses in the very frames the desktop host plays: the
// host recorder (tests/General/Caspore/HostRecorder.h) runs the game in a
// child process with the host's loop, fed the script's menu part up to the
// start page's A at frame 1269, and the driver decides each frame's buttons
// from the player's kart. The quiz's first two questions are tapped on their
// right bubble, the third on a wrong one; the driven kart completes its
// three laps round the ring, and the script holds exactly its presses and
// taps, then a release at the finish. With QZK_RACE_SCRIPT_OUT set, the
// presses are also written to that file (to refresh the script after a
// driving change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"
#include "tests/General/Caspore/HostRecorder.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceDriverInput.h"

namespace {

constexpr long kStartFrame = 1269;  // the host frame of the start page's A
constexpr long kMostFrames = 12000;
// The quiz's questions answered right (the rest wrong): two right answers
// leave the start-boost gauge's cover at 120 degrees.
constexpr int kRightAnswers = 2;

std::vector<ScriptEvent> raceScript() {
    std::vector<ScriptEvent> script;
    std::string error;
    EXPECT_TRUE(loadInputScript(qzk_test::sourceDir() + "/data/sample/race-script.txt", script, error)) << error;
    return script;
}

TEST(RaceScriptTest, TheLaneDriverFinishesThreeLapsRoundTheRingAndTheScriptHoldsItsPresses) {
    const std::string title = qzk_test::sampleTitleDir();
    qzk_test::TempFolder folder;
    const std::vector<ScriptEvent> script = raceScript();
    ASSERT_TRUE(qzk_test::writeFile(folder.file("menu.txt"),
                                    formatInputScript(hostrec::eventsBetween(script, -1, kStartFrame))));
    HostOptions options;
    options.titleDir = title;
    options.profileDir = folder.file("profiles");
    options.inputScript = folder.file("menu.txt");
    options.frames = kMostFrames;
    racedrive::RaceDriverInput driver(kStartFrame, kRightAnswers);
    const hostrec::Recording r =
        hostrec::record(options, driver, folder.path().string(), [&driver] { return driver.report().text(); });
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(r.output.find(bad), std::string::npos) << bad;
    const racedrive::DriveReport report = racedrive::DriveReport::parse(r.report);

    EXPECT_EQ(report.track, 0);
    EXPECT_TRUE(report.quizShown);
    EXPECT_EQ(report.quizRightAnswers, kRightAnswers);
    ASSERT_TRUE(report.raceOver) << "no finish in " << kMostFrames << " frames";
    EXPECT_EQ(report.laps, 3);
    // The sample ring's road is 8.0 to each side of its middle line; the
    // push area and the other karts shove the kart up to 10.0 beyond it,
    // from where the driver brings it back.
    EXPECT_LT(report.widest, 18.0) << "the kart left the ring";
    // The script's menu part went in as it stands.
    EXPECT_EQ(formatInputScript(hostrec::eventsBetween(r.delivered, -1, kStartFrame)),
              formatInputScript(hostrec::eventsBetween(script, -1, kStartFrame)));

    const std::vector<ScriptEvent> presses = hostrec::eventsBetween(r.delivered, kStartFrame, report.releaseFrame);
    if (const char* out = std::getenv("QZK_RACE_SCRIPT_OUT"))
        EXPECT_TRUE(qzk_test::writeFile(out, formatInputScript(presses)));
    // The race part: from the start up to the release at the finish; the
    // pages after the race follow it.
    EXPECT_EQ(formatInputScript(hostrec::eventsBetween(script, kStartFrame, report.releaseFrame)),
              formatInputScript(presses));
}

}  // namespace
