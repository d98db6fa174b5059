// The Tambrel cup won, first on the podium, from the main menu page with the cup script
// (data/sample/cup-script.txt): play, tournament, the first kart, the cup
// page's first cup, its three races (tracks 0, 2 and 1) with their pages, the
// garage round after the second race entered from the cup (its five questions
// answered, then the bonus round and its count, "toNextRace"), the preview of
// track 1, the third race, the standings and the winner page; back on the
// main menu, the cup page again, where the next cup (Dorvby Rocket) plays its
// unlock show, and the track page moved on to track 5, which the cup opened.
// Checked from outside: frames at named points by pixel readback, the audio
// log's cues in order, the learning log, the save file read through the
// profile's parser, a clean run with no missing name; played twice at once,
// the two runs alike.
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Plays/PlayRun.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

using play::count;
using play::near;

// Frames of the cup script: the cup page with cup 0 focused; each race's
// result page; a garage question; the bonus round; its count at its end;
// the preview of track 1; the final standings; the winner page (under the
// badge notice); the cup page's unlock show; the track page on track 4
// (locked) and on track 5 (opened by the cup); the run's end. Each race's
// pages are timed from its release at the finish (frames 5044, 11870 and
// 26164 of the script): its result page 577 frames on, the race-end points
// 877, the standings 1477; the first race's standings are read 1881 on and
// the last race's 1526 on, when the player's row has stopped blinking (its
// 5 s spark after the totals' count; after the first race it blinks from
// frame 6625 to 6890 and then rests until A leaves the page at 6964).
const int kCupPageFrame = 1211;
const int kResultFrames[3] = {5621, 12447, 26741};
// Each race's race-end points and the standings after it.
const int kPointsFrames[3] = {5921, 12747, 27041};
const int kRaceStandingsFrames[3] = {6925, 13347, 27690};
const int kGarageFrame = 14706;
const int kBonusFrame = 17730;
const int kCountFrame = 20436;
const int kPreviewFrame = 20586;
const int kStandingsFrame = 27604;
const int kWinnerFrame = 27844;
const int kUnlockShowFrame = 28444;
const int kLockedTrackFrame = 29704;
const int kOpenedTrackFrame = 29802;
const int kFrames = 29806;

const char* const kPlaces[6] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};

class CupPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
        play::Play cup;
        cup.script = qzk_test::sourceDir() + "/data/sample/cup-script.txt";
        cup.frames = kFrames;
        cup.saved = {kCupPageFrame,   kGarageFrame, kBonusFrame,      kCountFrame,       kPreviewFrame,
                     kStandingsFrame, kWinnerFrame, kUnlockShowFrame, kLockedTrackFrame, kOpenedTrackFrame};
        for (const int* frames : {kResultFrames, kPointsFrames, kRaceStandingsFrames})
            cup.saved.insert(cup.saved.end(), frames, frames + 3);
        host = std::make_unique<play::HostRun>();
        play::HostRun again;
        play::runTwice(cup, *host, again);
    }
    static void TearDownTestSuite() { host.reset(); }

    static qzk_test::PngPicture frame(int n) { return host->savedFrame(n); }
    // The player's place in each race (0 for first) by the race-end page's
    // call of its points.
    static std::vector<int> racePlaces() {
        std::vector<int> places;
        for (const play::CueStart& e : host->starts)
            for (int p = 0; p < 6; ++p)
                if (e.cue.rfind(std::string("h_RAN_") + kPlaces[p] + "PlcErns", 0) == 0) places.push_back(p);
        return places;
    }
    // The bonus round's count: the number said after "lug nuts tightened",
    // -1 when none was.
    static int bonusCount() {
        const int said = host->firstStart("h_RAN_LugNutsTightened_1");
        for (size_t i = said < 0 ? host->starts.size() : size_t(said); i < host->starts.size(); ++i) {
            const std::string& cue = host->starts[i].cue;
            if (cue.rfind("h_BN_", 0) == 0 && cue.size() > 7 && cue.substr(cue.size() - 2) == "_3" &&
                std::isdigit(static_cast<unsigned char>(cue[5])))
                return std::stoi(cue.substr(5));
        }
        return -1;
    }
    // The starts of each race's go (the kart's engine after its music) and
    // finish (the first cheer after it), in audio-log microseconds.
    struct RaceTimes {
        long long go = -1, finish = -1;
    };
    static std::vector<RaceTimes> raceTimes() {
        std::vector<RaceTimes> races;
        for (const char* music : {"QLM_VoskalShoals", "QLM_Dravenholt", "QLM_Quellmoor"}) {
            RaceTimes t;
            const int m = host->firstStart(music);
            const int go = m < 0 ? -1 : host->firstStart("engine_acc", m);
            const int finish = go < 0 ? -1 : host->firstStart("cheer", go);
            if (finish >= 0) t = {host->starts[go].time, host->starts[finish].time};
            races.push_back(t);
        }
        return races;
    }

    static inline std::unique_ptr<play::HostRun> host;
};

TEST_F(CupPlay, TheHostRanEveryFrameWithoutAnErrorLineOrMissingName) { host->expectCleanRun(kFrames); }

// The cup's races in their order, each with its pages; after the second the
// garage round and its bonus round, whose count ends with "toNextRace",
// then the preview of track 1; after the third the final standing on the
// podium and the next cup's opening; the cup page's unlock show; the track
// page's moves to track 5.
TEST_F(CupPlay, TheCupsRacesTheGarageRoundAndTheWinnersWayFollowEachOther) {
    const std::vector<int> places = racePlaces();
    ASSERT_EQ(places.size(), 3u);
    const char* const music[3] = {"QLM_VoskalShoals", "QLM_Dravenholt", "QLM_Quellmoor"};
    const char* const points[6] = {"15", "13", "10", "7", "5", "3"};
    int at = host->firstStart("h_BN_ChooseACupToCompeteIn_5");
    ASSERT_GE(at, 0);
    for (int race = 0; race < 3; ++race) {
        std::vector<std::string> order{music[race], "ui_staginglights", "engine_acc", "ui_win_pop"};
        order.push_back(std::string("h_RAN_") + kPlaces[places[race]] + "PlcErnsY" + points[places[race]] +
                        (places[race] == 0 || places[race] == 5 ? "Rpnts_3" : "Pnts_3"));
        if (race == 0) order.insert(order.end(), {"h_RAN_InTheOverallTournament_1", "QLM_MainMenu"});
        if (race == 1)
            order.insert(order.end(), {"h_RAN_InTheOverallTournament_1", "QLM_Gadget_loop", "conveyorbelt",
                                       "QLM_Gadget_bonus", "PET1056", "h_RAN_LugNutsTightened_1", "congratulatory",
                                       "toNextRace", "h_RAN_PressThABttnTCntn_3", "tp_KelpForest"});
        for (const std::string& cue : order) {
            at = host->firstStart(cue, at);
            ASSERT_GE(at, 0) << "race " << race << ": " << cue << " missing or out of order";
        }
    }
    // The standing after the last race, first (the champion's call), opens
    // the next cup; the cup page shows that cup's unlock show; the track
    // page's five moves end on track 5's name.
    for (const char* cue : {"h_RAN_YouCmFrstPlcYArTrnmntChm_5", "h_RAN_AndYvUnlckdThNxtCp_5", "QLM_MainMenu",
                            "h_BN_Tournament_3", "ui_unlocking_sand_01", "h_BN_QuickPlay_3", "h_BN_ChooseATrack_5"}) {
        at = host->firstStart(cue, at);
        ASSERT_GE(at, 0) << cue << " missing or out of order";
    }
    EXPECT_EQ(host->startCount("ui_move_1", at), 5);
    EXPECT_GE(host->firstStart("h_BN_VoskalShoalsCaves_5", at), 0);
    // Cup 0 has no unlock show of its own: the show plays once, after the cup.
    EXPECT_EQ(host->startCount("ui_unlocking_sand_01"), 1);
    EXPECT_GT(bonusCount(), 0);
}

TEST_F(CupPlay, TheFramesShowTheCupPageGarageBonusPreviewWinnerUnlockShowAndOpenedTrack) {
    // The cup page: the first cup's name bar (data/sample/art/tournamentcup.txt).
    EXPECT_TRUE(near(frame(kCupPageFrame).pixel(160, 12), 0xd0, 0xa0, 0x30));
    // Each result page: the place's disc and the green OK.
    const int disc[6][3] = {{0xff, 0xd7, 0x00}, {0xc0, 0xc0, 0xc8}, {0xc8, 0x75, 0x33},
                            {0x4a, 0x8f, 0xd0}, {0x4a, 0xb0, 0x70}, {0xa0, 0x60, 0xc0}};
    const std::vector<int> places = racePlaces();
    ASSERT_EQ(places.size(), 3u);
    for (int race = 0; race < 3; ++race) {
        const qzk_test::PngPicture result = frame(kResultFrames[race]);
        const int p = places[race];
        EXPECT_TRUE(near(result.pixel(100, 117), disc[p][0], disc[p][1], disc[p][2])) << race;
        EXPECT_TRUE(near(result.pixel(245, 205), 0x36, 0xc0, 0x60)) << race;
        // The player's orange bubble in its row of the race-end points (rows
        // 30 pixels apart), the rows' band beside it.
        const qzk_test::PngPicture table = frame(kPointsFrames[race]);
        EXPECT_TRUE(near(table.pixel(76, 21 + 30 * p), 0xf0, 0xa0, 0x20)) << race;
        EXPECT_TRUE(near(table.pixel(150, p == 1 ? 87 : 57), 0x1d, 0x4d, 0x73)) << race;
    }
    // The standings (rows 26 apart): after the first race its places; after
    // the third the final standing, first.
    EXPECT_TRUE(near(frame(kRaceStandingsFrames[0]).pixel(82, 36 + 26 * places[0]), 0xf0, 0xa0, 0x20));
    EXPECT_TRUE(near(frame(kRaceStandingsFrames[2]).pixel(82, 36), 0xf0, 0xa0, 0x20));
    // A garage question: the question board over the rim, whose inner disc
    // shows; the bonus round's rim on its own page, without the board.
    const qzk_test::PngPicture garage = frame(kGarageFrame), bonus = frame(kBonusFrame);
    EXPECT_TRUE(near(garage.pixel(160, 20), 0xf0, 0xe0, 0xb0));
    EXPECT_TRUE(near(garage.pixel(160, 125), 0xc0, 0xc0, 0xc8));
    EXPECT_TRUE(near(bonus.pixel(160, 125), 0xc0, 0xc0, 0xc8));
    EXPECT_FALSE(near(bonus.pixel(160, 20), 0xf0, 0xe0, 0xb0));
    // The count's notice over the bonus round's middle.
    EXPECT_TRUE(near(frame(kCountFrame).pixel(160, 125), 0x35, 0x59, 0x8e));
    // The preview of track 1: its picture (data/sample/art/preview.txt).
    EXPECT_TRUE(near(frame(kPreviewFrame).pixel(40, 100), 0x50, 0x50, 0xe0));
    // The final standings' green OK; the winner page's gold cup (first)
    // and its orange place board under the badge notice.
    EXPECT_TRUE(near(frame(kStandingsFrame).pixel(268, 218), 0x36, 0xc0, 0x60));
    const qzk_test::PngPicture winner = frame(kWinnerFrame);
    EXPECT_TRUE(near(winner.pixel(96, 150), 0xff, 0xd7, 0x00));
    EXPECT_TRUE(near(winner.pixel(240, 140), 0xf0, 0xa0, 0x20));
    // The unlock show: the first star beside Dorvby Rocket's cup (the second
    // cup, bottom right), the cup page's name bar above.
    const qzk_test::PngPicture show = frame(kUnlockShowFrame);
    EXPECT_TRUE(near(show.pixel(256, 164), 0xff, 0xd0, 0x00));
    EXPECT_TRUE(near(show.pixel(160, 12), 0xd0, 0xa0, 0x30));
    // The track page: track 4 with its lock (the second cup opens it), track 5
    // without one.
    EXPECT_TRUE(near(frame(kLockedTrackFrame).pixel(60, 184), 0x60, 0x40, 0x20));
    EXPECT_TRUE(near(frame(kOpenedTrackFrame).pixel(60, 184), 0x13, 0x3e, 0x38));
}

// The learning log: the cup's tournament game, with no game start of the
// garage round's own (it is entered from the cup), each race's quiz and
// activity and the garage round's between the second and the third race, its
// five questions right at the first try, closed once at the cup's end; then
// the tournament chosen again (the cup page) and left, and a quick race
// chosen.
TEST_F(CupPlay, TheLearningLogHasTheCupsTournamentWithTheGarageRoundAnsweredInIt) {
    const std::string& out = host->output;
    const size_t game = out.find("GameStart id: TM");
    ASSERT_NE(game, std::string::npos) << out;
    const size_t exit = out.find("\tGameExit", game);
    ASSERT_NE(exit, std::string::npos);
    const std::string cup = out.substr(game, exit - game);
    EXPECT_EQ(count(out.substr(0, exit), "GameStart id:"), 1);
    size_t at = 0;
    for (const char* activity : {"SLL", "BAW", "SLL", "LGS", "GAR", "SLL", "JYF"}) {
        at = cup.find(std::string("ActivityStart activity: ") + activity, at);
        ASSERT_NE(at, std::string::npos) << activity;
    }
    const size_t garage = cup.find("ActivityStart activity: GAR");
    const std::string round = cup.substr(garage, cup.find("ActivityExit", garage) - garage);
    EXPECT_EQ(count(round, "CorrectAnswer questionID"), 5) << round;
    EXPECT_EQ(count(round, "WrongAnswer"), 0) << round;
    at = exit + 1;
    for (const char* line : {"GameStart id: TM", "\tGameExit", "GameStart id: QP"}) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_EQ(count(out, "GameStart id:"), 3);
}

// The save file: cup 0 open with its badge, its best time the sum of the
// player's three race times and its best standing first; cup 1 new (its
// show played, not yet chosen); track 5 open, track 4 (the second cup's)
// still locked; the coins of the places, the quiz's right answers (3 each), the
// garage round (3 a question after the first, 3 at its end) and the bonus
// round (2 a nut), the word races' right letters and gates (3 each), with
// what the kart and the taps picked up on the way.
TEST_F(CupPlay, TheSaveFileHoldsTheCupsBestTimeBadgeOpenedCupAndTrackAndCoins) {
    const SaveRecords records = readSaveRecords(host->profileFile("savedata"));
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.cupStates[0], 0);
    EXPECT_EQ(records.cupStates[1], 2);
    EXPECT_EQ(records.cupStates[2], 1);
    EXPECT_TRUE(records.badge0);
    EXPECT_EQ(records.trackStates[5], 0);
    EXPECT_NE(records.trackStates[4], 0);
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
    EXPECT_EQ(records.cup0BestRank, 1);
    const std::vector<int> places = racePlaces();
    ASSERT_EQ(places.size(), 3u);
    const int reward[] = {30, 25, 20, 15, 10, 5};
    int quizRight = 0;
    const std::string& out = host->output;
    for (size_t at = out.find("ActivityStart activity: SLL"); at != std::string::npos;
         at = out.find("ActivityStart activity: SLL", at + 1))
        quizRight += count(out.substr(at, out.find("ActivityExit", at) - at), "CorrectAnswer questionID");
    EXPECT_EQ(quizRight, 9);
    // The jellyfish race pays 2 coins for each of the player's right answers
    // it counts, up to the title's three to win.
    const size_t jellyfish = out.find("ActivityStart activity: JYF");
    ASSERT_NE(jellyfish, std::string::npos);
    const int kept =
        count(out.substr(jellyfish, out.find("ActivityExit", jellyfish) - jellyfish), "CorrectAnswer questionID");
    // The word races pay 3 coins for each right letter (the target-word
    // race) or gate (the word-builder race) the player takes.
    int wordRight = 0;
    for (const char* activity : {"ActivityStart activity: BAW", "ActivityStart activity: LGS"})
        for (size_t at = out.find(activity); at != std::string::npos; at = out.find(activity, at + 1))
            wordRight += count(out.substr(at, out.find("ActivityExit", at) - at), "CorrectAnswer questionID");
    const int paid = reward[places[0]] + reward[places[1]] + reward[places[2]] + 3 * quizRight + 3 * 4 + 3 +
                     2 * bonusCount() + 2 * std::min(kept, 3) + 3 * wordRight;
    EXPECT_GE(records.coins, paid);
    EXPECT_LE(records.coins, paid + count(out, "[COIN] Coin picked up by player.") * 3 + host->startCount("sfx_tap"));
}

}  // namespace
