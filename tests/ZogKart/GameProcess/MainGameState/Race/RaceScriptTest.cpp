// The driving parts of the sample title's race scripts (the race part of
// data/sample/race-script.txt for track 0, data/sample/race-drive-track<N>.txt
// for tracks 1 and 2) are what the race driver (RaceDriverInput.h: the lane
// driver, the launch quiz's taps and A) presses in the very frames the
// desktop host plays: the host recorder (tests/General/Caspore/HostRecorder.h)
// runs the game in a child process with the host's loop, fed the race
// script's menu part up to the start page's A at frame 1269 (with moves
// right on the track page for tracks 1 and 2), and the driver decides each
// frame's buttons from the player's kart. The quiz's first two questions are
// tapped on their right bubble, the third on a wrong one; the in-race
// tutorial overlays are answered (B on a caught right answer under the
// jellyfish overlay, A in the word-builder overlay's last step); the driven
// kart completes its three laps round the ring (the jellyfish race ends at
// the next crossing of a kart holding the sample's three right answers), and
// the script holds exactly its presses and taps, then a release at the
// finish. With QZK_RACE_SCRIPT_OUT
// set, the presses are also written to that file (track 0) or to that name
// with "-track<N>" (to refresh the scripts after a driving change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"
#include "tests/General/Caspore/HostRecorder.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceDriverInput.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceRecording.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"

namespace {

using racescripts::kRightAnswers;
using racescripts::kStartFrame;

constexpr long kMostFrames = 12000;

class RaceScriptTest : public testing::TestWithParam<int> {};

TEST_P(RaceScriptTest, TheLaneDriverFinishesThreeLapsRoundTheRingAndTheScriptHoldsItsPresses) {
    const int track = GetParam();
    qzk_test::TempFolder folder;
    const std::vector<ScriptEvent> menu = racescripts::menuPart(track);
    racedrive::RaceDriverInput driver(kStartFrame, kRightAnswers);
    const hostrec::Recording r = racedrive::recordDriving(folder.path().string(), folder.file("profiles"),
                                                          folder.file("menu.txt"), menu, kMostFrames, driver);
    racedrive::expectCleanRecording(r);
    const std::vector<racedrive::RaceReport> races = racedrive::parseReport(r.report);
    ASSERT_EQ(races.size(), 1u) << r.report;
    const racedrive::RaceReport& report = races[0];

    EXPECT_EQ(report.track, track);
    EXPECT_TRUE(report.quizShown);
    EXPECT_EQ(report.quizRightAnswers, kRightAnswers);
    ASSERT_GE(report.releaseFrame, 0) << "no finish in " << kMostFrames << " frames";
    // The jellyfish race (track 1) runs on past three laps until a kart
    // holding the title's three right answers crosses the line; the others
    // end after three.
    if (track == 1) EXPECT_GE(report.laps, 3);
    else EXPECT_EQ(report.laps, 3);
    // The sample ring's road is 8.0 to each side of its middle line; the
    // push area and the other karts shove the kart up to 10.0 beyond it,
    // from where the driver brings it back.
    EXPECT_LT(report.widest, 18.0) << "the kart left the ring";
    // Every coin the player's kart took on its first lap is back, and the
    // extra coins show, as it starts its second (the ring has five coins
    // and three extra coins).
    if (track == 0) EXPECT_EQ(report.coins, 8);
    EXPECT_EQ(report.coinsGoneOnSecondLap, 0) << report.coins << " coins";
    // No computer kart stands still (at a wall, a barrier) while it races.
    racedrive::expectNoKartStood(report, 0);
    // The menu part went in as it stands.
    EXPECT_EQ(formatInputScript(hostrec::eventsBetween(r.delivered, -1, kStartFrame)), formatInputScript(menu));

    const std::vector<ScriptEvent> presses = hostrec::eventsBetween(r.delivered, kStartFrame, report.releaseFrame);
    if (const char* out = std::getenv("QZK_RACE_SCRIPT_OUT"))
        EXPECT_TRUE(track == 0 ? qzk_test::writeFile(out, formatInputScript(presses))
                               : qzk_test::writeFile(std::string(out) + "-track" + std::to_string(track),
                                                     racescripts::drivePartText(track, presses)));
    // The driving part: from the start up to the release at the finish;
    // the pages after the race follow it.
    EXPECT_EQ(formatInputScript(racescripts::drivePart(track)), formatInputScript(presses));
    // The race script keeps, as a comment, the frames its race's time does
    // not count (the power-up overlay holds the race still in its first lap).
    if (track == 0) {
        const std::vector<racescripts::UncountedFrames> uncounted{{report.overlayFrames, report.lateFrames}};
        const std::string stored = qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt");
        EXPECT_TRUE(racescripts::uncountedFrames(stored, 1) == uncounted)
            << racescripts::uncountedFramesText(uncounted);
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, RaceScriptTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Track" + std::to_string(info.param); });

}  // namespace
