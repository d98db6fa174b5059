// The cup script's driving (data/sample/cup-script.txt): what the race
// driver of the host recorder (RaceDriverInput.h, RaceScriptTest.cpp tells
// how it drives) presses in the host's frames through a whole cup on the
// sample title, and the menu events after it.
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
// three questions right, the races driven on the ring's middle (a line two
// units inside it, once the shorter way, ran the kart off track 2's road after
// a rocket boost and left it last there) with the power-ups used and the caught jellyfish answered, the pages
// between walked with A, the garage round's five questions tapped on their
// right nut and its bonus round's raised nuts tapped; the winner page; then
// the menu events after the cup.
TEST(CupScriptTest, TheDriverWinsAPodiumPlaceAndTheScriptHoldsItsPresses) {
    constexpr long kPreviewA = 1340;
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
        racedrive::expectNoKartStood(races[i], i);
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

}  // namespace
