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

using racescripts::kStartFrame;

constexpr long kMostFrames = 12000;
// The quiz's questions answered right (the rest wrong): two right answers
// leave the start-boost gauge's cover at 120 degrees.
constexpr int kRightAnswers = 2;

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
}

// After the cup, from the main menu's first frame: A on the play button,
// right onto tournament and A, A on the kart page's first kart: the cup page,
// where the next cup plays its unlock show with the input off; B back to the
// kart page and B to the race modes, left onto quick race and A, A on the
// kart page, then five moves right on the track page (tracks 1, 2, 4, 3, 5)
// to the track the cup opened, track 5.
std::vector<ScriptEvent> afterCupMenu() {
    const long presses[][2] = {{120, 16},  {160, 4},   {200, 16}, {500, 16}, {1100, 32}, {1200, 32}, {1300, 8},
                               {1340, 16}, {1640, 16}, {1740, 4}, {1780, 4}, {1820, 4},  {1860, 4},  {1900, 4}};
    std::vector<ScriptEvent> events;
    for (const auto& [frame, mask] : presses) {
        ScriptEvent down, up;
        down.frame = frame;
        down.mask = static_cast<uint32_t>(mask);
        up.frame = frame + 4;
        events.push_back(down);
        events.push_back(up);
    }
    return events;
}

// The cup script (data/sample/cup-script.txt): its menu part up to the
// first preview's A, then the cup played to its podium: the launch quiz's
// three questions right, the races driven two units inside the ring's middle
// with the power-ups used and the caught jellyfish answered, the pages
// between walked with A, the garage round's five questions tapped on their
// right nut and its bonus round's raised nuts tapped; the winner page; then
// the menu events after the cup.
TEST(CupScriptTest, TheDriverWinsAPodiumPlaceAndTheScriptHoldsItsPresses) {
    constexpr long kPreviewA = 1369;
    constexpr long kCupFrames = 40000;
    constexpr long kTapPeriod = 120;
    constexpr int kCupRightAnswers = 3;
    qzk_test::TempFolder folder;
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(loadInputScript(qzk_test::sourceDir() + "/data/sample/cup-script.txt", script, error)) << error;
    const std::vector<ScriptEvent> menu = hostrec::eventsBetween(script, -1, kPreviewA);
    racedrive::RaceDriverInput driver =
        racedrive::RaceDriverInput::walkingPages(kPreviewA, kCupRightAnswers, 3, kTapPeriod);
    racedrive::CupPlay play;
    play.line = 2.0;
    play.useItems = true;
    play.garage = true;
    play.afterMenu = afterCupMenu();
    driver.setCupPlay(play);
    const hostrec::Recording r = racedrive::recordDriving(folder.path().string(), folder.file("profiles"),
                                                          folder.file("menu.txt"), menu, kCupFrames, driver);
    racedrive::expectCleanRecording(r);
    EXPECT_NE(r.output.find("the input ended the run"), std::string::npos) << "the walk never reached the main menu";
    const std::vector<racedrive::RaceReport> races = racedrive::parseReport(r.report);
    ASSERT_EQ(races.size(), 3u) << r.report;
    const int tracks[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(races[i].track, tracks[i]) << i;
        EXPECT_TRUE(races[i].quizShown) << i;
        EXPECT_EQ(races[i].quizRightAnswers, kCupRightAnswers) << i;
        EXPECT_GE(races[i].releaseFrame, 0) << i;
        // The jellyfish race (track 1) ends when a kart holding the number
        // of right answers to win crosses the line, the others after three
        // laps.
        if (tracks[i] == 1) EXPECT_GE(races[i].laps, 1) << i;
        else EXPECT_EQ(races[i].laps, 3) << i;
        EXPECT_LT(races[i].widest, 18.0) << i;
        EXPECT_GE(races[i].place, 1) << i;
    }
    // On the podium: the winner's page opens the next cup and the track the
    // cup opens. The garage round: its five questions right at the first
    // try, then the bonus round's count.
    EXPECT_NE(r.output.find("Tournament unlocked."), std::string::npos);
    EXPECT_NE(r.output.find("Track 5 unlocked."), std::string::npos);
    const size_t garage = r.output.find("ActivityStart activity: GAR");
    ASSERT_NE(garage, std::string::npos);
    const std::string round = r.output.substr(garage, r.output.find("ActivityExit", garage) - garage);
    size_t rightAnswers = 0;
    for (size_t at = round.find("CorrectAnswer"); at != std::string::npos; at = round.find("CorrectAnswer", at + 1))
        ++rightAnswers;
    EXPECT_EQ(rightAnswers, 5u) << round;
    EXPECT_EQ(round.find("WrongAnswer"), std::string::npos) << round;
    // The frames each race's time does not count, kept in the script's
    // comments for the host run's check of the cup time.
    std::vector<racescripts::UncountedFrames> uncounted;
    for (const racedrive::RaceReport& race : races) uncounted.push_back({race.overlayFrames, race.lateFrames});
    const std::string stored = qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/cup-script.txt");
    const std::vector<ScriptEvent> presses = hostrec::eventsBetween(r.delivered, kPreviewA, kCupFrames);
    if (const char* out = std::getenv("QZK_RACE_SCRIPT_OUT"))
        EXPECT_TRUE(qzk_test::writeFile(std::string(out) + "-cup",
                                        racescripts::uncountedFramesText(uncounted) + formatInputScript(presses)));
    EXPECT_TRUE(racescripts::uncountedFrames(stored, 3) == uncounted) << racescripts::uncountedFramesText(uncounted);
    EXPECT_EQ(formatInputScript(hostrec::eventsBetween(script, kPreviewA, kCupFrames)), formatInputScript(presses));
}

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
        releases.push_back(races[i].releaseFrame);
    }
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
        "# tests/ZogKart/GameProcess/MainGameState/Race/RaceScriptTest.cpp pressed in the\n"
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

INSTANTIATE_TEST_SUITE_P(Tracks, RaceScriptTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Track" + std::to_string(info.param); });

}  // namespace
