// The two-runs play's scripts (data/sample/two-runs-1-script.txt and
// two-runs-2-script.txt) are what a player presses in the very frames the
// desktop host plays, each around one quick race on track 0 driven by the
// race driver (RaceDriverInput.h) in the host recorder
// (tests/General/Caspore/HostRecorder.h). The first run, on a fresh
// players' folder, sets the volumes, races, buys a kart, turns the first
// music pack on and quits by the question; the second, on the folder the
// first left, reads the records and badges, chooses the bought kart and
// races. Each script's part before the race's start and its part after
// the race's finish (timed from the release there) go in as they stand;
// the test checks that the driving between them is still what the
// scripts hold. With QZK_TWO_RUNS_SCRIPT_OUT=PREFIX both are written anew
// to PREFIX-1 and PREFIX-2 (after a driving or menu change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"
#include "tests/General/Caspore/HostRecorder.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceDriverInput.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceRecording.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"

namespace {

constexpr long kMostFrames = 14000;
constexpr int kRightAnswers = 2;
// The frame of each run's A on the start page, held into the race.
constexpr long kRunStart[2] = {1820, 2490};
// The recording ends as the driver hands out its last event, before that
// event's frame: a last release well after the script's last event lets
// that one in (and keeps the first run going until the game has left after
// the quit question's Yes).
constexpr long kAfterQuit = 120;

const char* const kHeaders[2] = {
    "# The first of two runs of the sample title on one players' folder (qzk_host\n"
    "# --input, a fresh --profile-dir): the splash plays untouched; options, the\n"
    "# sound settings page, where seven touches on the music's minus and three on\n"
    "# the effects' set the levels 3 and 7; B twice back to the main menu page; a\n"
    "# quick race on track 0 with QuorinZog's kart (the kart page's first-visit\n"
    "# prompt takes no keys), driven by the race driver of\n"
    "# tests/ZogKart/GameProcess/MainGameState/Race/TwoRunsScriptTest.cpp from the\n"
    "# start's A on; after the race the result, the table and the race-end\n"
    "# options' quit back to the main menu page; a quick race again, right four\n"
    "# times to Grivelot's locked kart, A, and once the question has been said A\n"
    "# on Yes buys it with the race's coins; B twice back; the music packs page,\n"
    "# A on the first pack once its introduction is over, Yes turns it on; B;\n"
    "# home and Yes to the quit question end the game.\n",
    "# The second of two runs on the players' folder the first left (qzk_host\n"
    "# --input, --profile-dir seeded from the first): options, the records page\n"
    "# (the hint key prints the total play time, down speaks the most played\n"
    "# track), B twice; the badges page, whose first-visit line takes no keys,\n"
    "# right and left over the first two stars (each speaks its badge), B; a\n"
    "# quick race on track 0 with Grivelot's kart, now open (right four times\n"
    "# and A), driven by the race driver of\n"
    "# tests/ZogKart/GameProcess/MainGameState/Race/TwoRunsScriptTest.cpp; after\n"
    "# it the result, the table and the race-end options' quit back to the main\n"
    "# menu page.\n",
};

std::string scriptPath(int run) {
    return qzk_test::sourceDir() + "/data/sample/two-runs-" + std::to_string(run + 1) + "-script.txt";
}

// One run recorded: the committed script's menu part, the driver's race,
// the committed pages after it. profiles is the run's players' folder.
// lastEvent gets the frame after the race's release of the driver's last
// event.
hostrec::Recording recordRun(int run, const std::string& profiles, const qzk_test::TempFolder& folder,
                             std::vector<racedrive::RaceReport>& races, long& lastEvent) {
    std::vector<ScriptEvent> script;
    std::string error;
    EXPECT_TRUE(loadInputScript(scriptPath(run), script, error)) << error;
    const racescripts::RaceParts parts = racescripts::splitAtRace(script, kRunStart[run]);
    EXPECT_GE(parts.release, 0) << scriptPath(run) << " has no release after the race";
    std::vector<ScriptEvent> after = parts.after;
    if (!after.empty()) {
        ScriptEvent last = after.back();
        last.frame += kAfterQuit;
        last.kind = ScriptEvent::Button;
        last.mask = 0;
        after.push_back(last);
    }
    lastEvent = after.empty() ? 0 : after.back().frame;
    const std::string menu = folder.file("menu" + std::to_string(run + 1) + ".txt");
    racedrive::RaceDriverInput driver(kRunStart[run], kRightAnswers, {after});
    hostrec::Recording r =
        racedrive::recordDriving(folder.path().string(), profiles, menu, parts.menu, kMostFrames, driver);
    races = racedrive::parseReport(r.report);
    // The menu part went in as it stands.
    EXPECT_EQ(formatInputScript(hostrec::eventsBetween(r.delivered, -1, kRunStart[run])),
              formatInputScript(parts.menu));
    return r;
}

void expectRaceOnTrackZero(const hostrec::Recording& r, const std::vector<racedrive::RaceReport>& races) {
    racedrive::expectCleanRecording(r);
    ASSERT_EQ(races.size(), 1u) << r.report;
    EXPECT_EQ(races[0].track, 0);
    EXPECT_TRUE(races[0].quizShown);
    EXPECT_EQ(races[0].quizRightAnswers, kRightAnswers);
    EXPECT_EQ(races[0].laps, 3);
    EXPECT_GE(races[0].releaseFrame, 0) << "no finish in " << kMostFrames << " frames";
    // The sample ring's road is 8.0 to each side of its middle line.
    EXPECT_LT(races[0].widest, 18.0) << "the kart left the ring";
    racedrive::expectNoKartStood(races[0], 0);
}

TEST(TwoRunsScriptTest, BothRunsRaceTrackZeroAndTheScriptsHoldTheirPresses) {
    namespace fs = std::filesystem;
    qzk_test::TempFolder folder;
    const std::string first = folder.file("profiles1"), second = folder.file("profiles2");
    std::vector<racedrive::RaceReport> races[2];
    long lastEvent[2] = {};
    const hostrec::Recording one = recordRun(0, first, folder, races[0], lastEvent[0]);
    expectRaceOnTrackZero(one, races[0]);
    EXPECT_TRUE(fs::exists(first + "/1/savedata")) << "the first run left no save";
    // The first run ends with the quit question's Yes: the game left before
    // the driver's last release.
    ASSERT_FALSE(one.delivered.empty());
    ASSERT_FALSE(races[0].empty());
    EXPECT_LT(one.delivered.back().frame, races[0][0].releaseFrame + lastEvent[0]) << "the game did not leave";
    std::error_code ec;
    fs::copy(first, second, fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    const hostrec::Recording two = recordRun(1, second, folder, races[1], lastEvent[1]);
    expectRaceOnTrackZero(two, races[1]);

    const hostrec::Recording* runs[2] = {&one, &two};
    for (int run = 0; run < 2; ++run) {
        const std::string recorded = formatInputScript(runs[run]->delivered);
        if (const char* out = std::getenv("QZK_TWO_RUNS_SCRIPT_OUT"))
            EXPECT_TRUE(
                qzk_test::writeFile(std::string(out) + "-" + std::to_string(run + 1), kHeaders[run] + recorded));
        std::vector<ScriptEvent> stored;
        std::string error;
        ASSERT_TRUE(loadInputScript(scriptPath(run), stored, error)) << error;
        EXPECT_EQ(formatInputScript(stored), recorded) << scriptPath(run);
    }
}

}  // namespace
