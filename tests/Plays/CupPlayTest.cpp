// The desktop host plays a whole cup of the sample title from the main menu
// page back to it with the cup script (data/sample/cup-script.txt): A on the
// play button, right onto tournament and A, A on the kart page once its
// first-visit prompt is over, A on the cup page's first cup (focused), then,
// after the announcer's call, A on the first race's preview, held into the
// race; then the race driver's recorded presses: the cup's three races on
// tracks 0, 2 and 1 (the launch quiz answered, three laps each), the pages
// after each walked with A (result page, race-end points, standings), the
// next race's preview, the garage round after the second race left to run
// out its clock, and after the third the standings back to the main menu
// page. Checked from outside: the cup page's first cup named; the voices,
// cues and music of the walk in their order; each race's result page with
// the player's place, the race-end points and the standings with the
// player's row; the preview, the garage round; the learning log's one
// tournament game with its quiz, race and garage activities and one exit;
// the save file's cup state, badge, cup best time (the sum of the player's
// race times) and coins; a run without error lines or missing names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

// (A namespace of its own: the program compiles its sources as one.)
namespace cup_run {

using qzk_test::Rgba;

const int kCupPageFrame = 1240;  // the cup page, cup 0 focused
// Frames of the recorded cup script, race by race: the result page after
// the finish, the race-end points, the standings.
const int kResultFrames[3] = {6559, 13656, 32075};
const int kPointsFrames[3] = {6859, 13956, 32375};
const int kStandingsFrames[3] = {7459, 14556, 32833};
const int kPreviewFrame = 7759;  // the second race's preview
const int kGarageFrame = 15498;  // the garage round, its clock running
const int kMenuFrame = 32973;    // the main menu page again
const int kFrames = 32983;

struct AudioEvent {
    long long time = 0;
    std::string cue;
};

std::vector<AudioEvent> startedCues(const std::string& log) {
    std::vector<AudioEvent> cues;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.size() >= 4 && words[1] == "Start")
            cues.push_back({std::stoll(words[0]), std::filesystem::path(words[3]).stem().string()});
    }
    return cues;
}

// The index of the first start of cue from index from on, or -1.
int indexOf(const std::vector<AudioEvent>& cues, const std::string& cue, int from = 0) {
    for (size_t i = from; i < cues.size(); ++i)
        if (cues[i].cue == cue) return static_cast<int>(i);
    return -1;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool near(const Rgba& p, int r, int g, int b, int by = 12) {
    return std::abs(p.r - r) <= by && std::abs(p.g - g) <= by && std::abs(p.b - b) <= by;
}

const char* const kPlaces[6] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};

class SampleCupRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string title = qzk_test::sampleTitleDir();
        ASSERT_TRUE(std::filesystem::exists(title + "/Data/main.waf")) << "build the sample_title target first";
        folder.emplace();
        std::vector<std::string> args{"--title",       title,
                                      "--profile-dir", folder->file("profiles"),
                                      "--frames",      std::to_string(kFrames),
                                      "--input",       qzk_test::sourceDir() + "/data/sample/cup-script.txt",
                                      "--png-prefix",  folder->file("frame"),
                                      "--audio-log",   folder->file("audio.txt"),
                                      "--missing",     folder->file("missing.txt")};
        std::vector<int> saved{kCupPageFrame, kPreviewFrame, kGarageFrame, kMenuFrame};
        for (int race = 0; race < 3; ++race)
            saved.insert(saved.end(), {kResultFrames[race], kPointsFrames[race], kStandingsFrames[race]});
        for (int f : saved) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        status = qzk_test::runHostProgram(args, folder->file("host.txt"));
        output = qzk_test::readFile(folder->file("host.txt"));
        cues = startedCues(qzk_test::readFile(folder->file("audio.txt")));
    }
    static void TearDownTestSuite() { folder.reset(); }

    static bool readFrame(int frame, qzk_test::PngPicture& picture) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", frame);
        return qzk_test::readPng(folder->file(name), picture);
    }
    // The player's place in each race (0 for first) by the race-end page's
    // call of its points, -1 where none was made.
    static std::vector<int> racePlaces() {
        std::vector<int> places;
        for (const AudioEvent& e : cues)
            for (int p = 0; p < 6; ++p)
                if (e.cue.rfind(std::string("h_RAN_") + kPlaces[p] + "PlcErns", 0) == 0) places.push_back(p);
        return places;
    }
    // The player's final standing (1 for first) by the standings' call
    // after the tournament's, 0 when none was made.
    static int finalStanding() {
        const int tournament = indexOf(cues, "h_RAN_InTheTournament_1");
        for (int p = 0; tournament >= 0 && p < 6; ++p)
            if (indexOf(cues, std::string("h_RAN_YouCameIn") + kPlaces[p] + "Place_5", tournament) >= 0) return p + 1;
        return 0;
    }
    static std::string finalStandingCall() {
        const int s = finalStanding();
        return s == 0 ? std::string("h_RAN_YouCameIn?Place_5")
                      : std::string("h_RAN_YouCameIn") + kPlaces[s - 1] + "Place_5";
    }
    // The starts of each race's music, go (the kart's engine) and finish
    // (the first cheer after it), in audio-log microseconds.
    struct RaceTimes {
        long long go = -1, finish = -1;
    };
    static std::vector<RaceTimes> raceTimes() {
        std::vector<RaceTimes> races;
        for (const char* music : {"QLM_VoskalShoals", "QLM_Dravenholt", "QLM_Quellmoor"}) {
            RaceTimes t;
            const int m = indexOf(cues, music);
            const int go = m < 0 ? -1 : indexOf(cues, "engine_acc", m);
            const int finish = go < 0 ? -1 : indexOf(cues, "cheer", go);
            if (finish >= 0) t = {cues[go].time, cues[finish].time};
            races.push_back(t);
        }
        return races;
    }

    static inline std::optional<qzk_test::TempFolder> folder;
    static inline int status = -1;
    static inline std::string output;
    static inline std::vector<AudioEvent> cues;
};

TEST_F(SampleCupRun, TheHostRanEveryFrameWithoutAnErrorLineOrMissingName) {
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(output.find(bad), std::string::npos) << bad;
    EXPECT_EQ(qzk_test::readFile(folder->file("missing.txt")), "");
}

TEST_F(SampleCupRun, TheFirstCupStartsFromTheMainMenuThroughTheKartAndCupPages) {
    // The cup page: the first cup's name bar (data/sample/art/tournamentcup.txt).
    qzk_test::PngPicture page;
    ASSERT_TRUE(readFrame(kCupPageFrame, page));
    EXPECT_TRUE(near(page.pixel(160, 12), 0xd0, 0xa0, 0x30));

    // The walk's voices and cues in order: the tournament's name on the
    // move, the kart page's first-visit prompt, the cup page's prompt, the
    // announcer's call before the preview of track 0, the race's music, the
    // quiz's lights, the kart's engine at the launch.
    int at = 0;
    for (const char* cue :
         {"h_BN_Tournament_3", "h_BN_ChooseChrctrTRcWthUnlckMr_5", "h_BN_ChooseACupToCompeteIn_5", "ui_select",
          "h_RAN_LetsRace_5", "tp_CoralCoast", "QLM_VoskalShoals", "ui_staginglights", "engine_acc"}) {
        at = indexOf(cues, cue, at);
        ASSERT_GE(at, 0) << cue << " missing or out of order";
    }
}

// The three races in the cup's order (their music), each ending on the
// result page with the player's place, the race-end points called, the
// standings; after the first the call of the standing after the first race
// and the main menu's preview of the next; after the second the garage
// round's music; the main menu's music at the end.
TEST_F(SampleCupRun, TheCupsRacesFollowEachOtherThroughTheirPagesAndTheGarageRound) {
    const std::vector<int> places = racePlaces();
    ASSERT_EQ(places.size(), 3u);
    int at = 0;
    const char* const music[3] = {"QLM_VoskalShoals", "QLM_Dravenholt", "QLM_Quellmoor"};
    const char* const points[6] = {"15", "13", "10", "7", "5", "3"};
    for (int race = 0; race < 3; ++race) {
        std::vector<std::string> order{music[race], "ui_staginglights", "engine_acc", "ui_win_pop"};
        order.push_back(std::string("h_RAN_") + kPlaces[places[race]] + "PlcErnsY" + points[places[race]] +
                        (places[race] == 5 ? "Rpnts_3" : "Pnts_3"));
        if (race < 2) order.push_back("h_RAN_InTheOverallTournament_1");
        if (race == 0) order.push_back("QLM_MainMenu");
        if (race == 1) order.push_back("QLM_Gadget_loop");
        // The final standing's call; off the podium no winner page follows.
        if (race == 2) order.insert(order.end(), {"h_RAN_InTheTournament_1", finalStandingCall(), "QLM_MainMenu"});
        for (const std::string& cue : order) {
            at = indexOf(cues, cue, at);
            ASSERT_GE(at, 0) << "race " << race << ": " << cue << " missing or out of order";
        }
    }
    EXPECT_EQ(indexOf(cues, "h_RAN_WinnerIs_2"), -1);

    // The pictures: the place's disc on each result page, the player's
    // orange bubble in its row of the race-end points (rows 30 pixels
    // apart) and of the standings (26 apart), the preview of the second
    // race, the garage round's tyre rim, the main menu page's play hint.
    const int disc[6][3] = {{0xff, 0xd7, 0x00}, {0xc0, 0xc0, 0xc8}, {0xc8, 0x75, 0x33},
                            {0x4a, 0x8f, 0xd0}, {0x4a, 0xb0, 0x70}, {0xa0, 0x60, 0xc0}};
    for (int race = 0; race < 3; ++race) {
        qzk_test::PngPicture result, table;
        ASSERT_TRUE(readFrame(kResultFrames[race], result));
        const int p = places[race];
        EXPECT_TRUE(near(result.pixel(100, 117), disc[p][0], disc[p][1], disc[p][2])) << race;
        EXPECT_TRUE(near(result.pixel(245, 205), 0x36, 0xc0, 0x60)) << race;
        ASSERT_TRUE(readFrame(kPointsFrames[race], table));
        EXPECT_TRUE(near(table.pixel(76, 21 + 30 * p), 0xf0, 0xa0, 0x20)) << race;
        EXPECT_TRUE(near(table.pixel(150, p == 1 ? 87 : 57), 0x1d, 0x4d, 0x73)) << race;
    }
    qzk_test::PngPicture standings, last, preview, garage, menu;
    ASSERT_TRUE(readFrame(kStandingsFrames[0], standings));
    // After the first race the standings are its places.
    EXPECT_TRUE(near(standings.pixel(82, 36 + 26 * places[0]), 0xf0, 0xa0, 0x20)) << places[0];
    ASSERT_TRUE(readFrame(kStandingsFrames[2], last));
    EXPECT_TRUE(near(last.pixel(82, 166), 0xf0, 0xa0, 0x20)) << "the player's row, last";
    ASSERT_TRUE(readFrame(kPreviewFrame, preview));
    EXPECT_TRUE(near(preview.pixel(100, 90), 0xe0, 0xe0, 0x50));
    ASSERT_TRUE(readFrame(kGarageFrame, garage));
    EXPECT_TRUE(near(garage.pixel(160, 125), 0xc0, 0xc0, 0xc8));
    ASSERT_TRUE(readFrame(kMenuFrame, menu));
    EXPECT_TRUE(near(menu.pixel(70, 200), 208, 48, 48, 4));
}

// The learning log: one tournament game, closed once at its end; each race
// has the quiz's activity and the race's own (target word, word builder,
// jellyfish), the garage round its own between the second and the third.
TEST_F(SampleCupRun, TheLearningLogHasOneTournamentWithItsRacesAndTheGarageRound) {
    const size_t game = output.find("GameStart id: TM");
    ASSERT_NE(game, std::string::npos) << output;
    EXPECT_EQ(count(output, "GameStart id:"), 1);
    EXPECT_EQ(count(output, "\tGameExit"), 1);
    size_t at = game;
    for (const char* activity : {"SLL", "BAW", "SLL", "LGS", "GAR", "SLL", "JYF"}) {
        at = output.find(std::string("ActivityStart activity: ") + activity, at);
        ASSERT_NE(at, std::string::npos) << activity;
    }
    EXPECT_GT(output.find("\tGameExit"), at);
}

// The save file: cup 0 played (its state from new to open), its badge, its
// best time the sum of the player's three race times and its best standing;
// the coins of the places (30 to 5), of the right answers (3 each) and of
// the garage round's end (3), with what the kart picked up on the way.
TEST_F(SampleCupRun, TheSaveFileHoldsTheCupsStateBadgeBestTimeAndCoins) {
    const SaveRecords records = readSaveRecords(folder->file("profiles/1/savedata"));
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.cupStates[0], 0);
    EXPECT_TRUE(records.badge0);
    // Less the frames the script's comments say each race's time leaves out
    // (under the tutorial overlays, after the third lap).
    const std::vector<racescripts::UncountedFrames> uncounted =
        racescripts::uncountedFrames(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/cup-script.txt"), 3);
    long long frames = 0;
    const std::vector<RaceTimes> times = raceTimes();
    for (size_t race = 0; race < times.size(); ++race) {
        const RaceTimes& t = times[race];
        ASSERT_GE(t.finish, 0);
        frames += std::llround((t.finish - t.go) / 16666.667) - uncounted[race].overlays - uncounted[race].late;
    }
    // The race clock adds 68 / 4096 s a frame; a tenth of a second a race.
    EXPECT_NEAR(records.cup0BestTime, frames * 68, 3 * 6 * 68) << frames << " frames";
    EXPECT_EQ(records.cup0BestTime, records.tournamentTime);
    // The player's row is the last of the final standings (its picture):
    // ahead of any equal total, it has all five karts ahead, standing 6,
    // though the call names the shared place (two karts share the 4th).
    EXPECT_EQ(finalStanding(), 5);
    EXPECT_EQ(records.cup0BestRank, 6);
    const std::vector<int> places = racePlaces();
    ASSERT_EQ(places.size(), 3u);
    const int reward[] = {30, 25, 20, 15, 10, 5};
    const int paid =
        reward[places[0]] + reward[places[1]] + reward[places[2]] + 3 * count(output, "CorrectAnswer questionID") + 3;
    EXPECT_GE(records.coins, paid);
    EXPECT_LE(records.coins, paid + count(output, "[COIN] Coin picked up by player."));
}

}  // namespace cup_run
