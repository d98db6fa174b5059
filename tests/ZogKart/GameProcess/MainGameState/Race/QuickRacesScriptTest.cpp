// The quick races script's driving (data/sample/quick-races-script.txt):
// what the race driver of the host recorder (RaceDriverInput.h,
// RaceScriptTest.cpp tells how it drives) presses in the host's frames
// through three quick races on one profile.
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

// The quick races script (data/sample/quick-races-script.txt), whole: the
// race script's menu part up to track 0's preview, then the driver races
// track 0, 1 and 2 in turn on one profile, so that each tutorial overlay
// shows once, in the first race that meets it; the pages after the first
// two races lead through the race-end options' new track back to the
// track page (one and two moves right) and its preview; after the third,
// quit returns to the main menu page.
TEST(QuickRacesScriptTest, TheDriverRacesTracksZeroOneAndTwoThroughNewTrackAndTheScriptHoldsItsPresses) {
    constexpr long kQuickRacesFrames = 24000;
    qzk_test::TempFolder folder;
    const std::vector<ScriptEvent> menu = racescripts::menuPart(0);
    racedrive::RaceDriverInput driver(
        kStartFrame, kRightAnswers,
        {racescripts::newTrackPart(1), racescripts::newTrackPart(2), racescripts::afterRacePart()});
    const hostrec::Recording r = racedrive::recordDriving(folder.path().string(), folder.file("profiles"),
                                                          folder.file("menu.txt"), menu, kQuickRacesFrames, driver);
    racedrive::expectCleanRecording(r);
    const std::vector<racedrive::RaceReport> races = racedrive::parseReport(r.report);
    ASSERT_EQ(races.size(), 3u) << r.report;
    std::vector<long> releases;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(races[i].track, i);
        EXPECT_TRUE(races[i].quizShown) << i;
        EXPECT_EQ(races[i].quizRightAnswers, kRightAnswers) << i;
        ASSERT_GE(races[i].releaseFrame, 0) << "race " << i << " never finished in " << kQuickRacesFrames;
        if (i == 1) EXPECT_GE(races[i].laps, 3);
        else EXPECT_EQ(races[i].laps, 3) << i;
        EXPECT_LT(races[i].widest, 18.0) << i;
        racedrive::expectNoKartStood(races[i], i);
        releases.push_back(races[i].releaseFrame);
    }
    // Shielded karts float over the road: 0.5 + 0.25 sin(pi t) along their
    // up vector, between 0.25 and 0.75 (one fixed-point step of rounding
    // room), never on the ground.
    long shieldFrames = 0;
    for (int i = 0; i < 3; ++i) {
        shieldFrames += races[i].shieldFrames;
        if (races[i].shieldFrames == 0) continue;
        EXPECT_GE(races[i].lowestLift, 0.25 - 1.0 / 4096) << "race " << i;
        EXPECT_LE(races[i].highestLift, 0.75 + 1.0 / 4096) << "race " << i;
    }
    // (Under the title's draws the three races hold one shield, on track 0,
    // for 59 kart-frames.)
    EXPECT_GT(shieldFrames, 50) << "hardly a shield fired in three races";
    // The menu part went in as it stands, and the pages after each race as
    // timed from its release.
    EXPECT_EQ(formatInputScript(hostrec::eventsBetween(r.delivered, -1, kStartFrame)), formatInputScript(menu));
    for (int i = 0; i < 2; ++i) {
        std::vector<ScriptEvent> pages = racescripts::newTrackPart(i + 1);
        for (ScriptEvent& e : pages) e.frame += releases[i];
        EXPECT_EQ(formatInputScript(hostrec::eventsBetween(r.delivered, releases[i],
                                                           releases[i] + racescripts::kNewTrackPreviewAfter)),
                  formatInputScript(pages))
            << "race " << i;
    }

    const std::string text =
        "# Three quick races on the sample title for the desktop host (qzk_host --input), from\n"
        "# the main menu page back to it: the race script's menu part to track 0's preview,\n"
        "# then what the race driver of\n"
        "# tests/ZogKart/GameProcess/MainGameState/Race/QuickRacesScriptTest.cpp pressed in the\n"
        "# host's frames: track 0 raced, the race-end options' new track, track 1 (one move\n"
        "# right on the track page) raced, new track, track 2 (two moves) raced, quit; the\n"
        "# test checks it (QZK_RACE_SCRIPT_OUT=FILE writes it to FILE-quick).\n" +
        racescripts::releaseFramesText(releases) + formatInputScript(r.delivered);
    if (const char* out = std::getenv("QZK_RACE_SCRIPT_OUT"))
        EXPECT_TRUE(qzk_test::writeFile(std::string(out) + "-quick", text));
    const std::string stored = qzk_test::readFile(racescripts::quickRacesScriptPath());
    EXPECT_EQ(racescripts::releaseFrames(stored, 3), releases);
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(parseInputScript(stored, script, error)) << error;
    EXPECT_EQ(formatInputScript(script), formatInputScript(r.delivered));
}

}  // namespace
