// One play from the main menu page: play, quick race, the first kart, track
// 0 and its preview, the race, the result page and table; the race-end
// options' new track leads back to the track page (the kart page stays
// under it, its prompt unspoken), one move right to track 1, its preview,
// its jellyfish race, the pages, new track again, two moves right to track
// 2, its word-builder race, the pages, and quit back to the main menu page.
// The host plays data/sample/quick-races-script.txt into a fresh players'
// folder; checked from outside: each track page, preview, race display and
// result page by pixel readback, the music and voices of the audio log in
// order, the learning-log lines, the save file read through the profile's
// parser, and a clean run with no missing name; played twice at once, the
// two runs alike in every frame, log and file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Plays/PlayRun.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RacePictures.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

using play::count;
using racepictures::near;

using racescripts::kEndAfter;
using racescripts::kHudBefore;
using racescripts::kMenuAfter;
using racescripts::kResultAfter;
using racescripts::kTableAfter;

// The jellyfish race's display at a frame where no kart's row is
// dimmed (a row dims for a moment as its kart's standing changes).
const long kJellyfishHudBefore = 700;
// The word-builder race's gate texts under its overlay, which holds the
// race still (the overlay shows in the third race, the first to meet it).
const long kGateTextsBefore = 2650;

struct TrackCase {
    int track;
    unsigned char page[3];     // the track page's picture (data/sample/art/trackselect.txt)
    unsigned char preview[3];  // the preview's picture (data/sample/art/preview.txt)
    const char* nameVoice;     // the track page's voice of its name
    const char* previewVoice;
    const char* music;
    const char* activity;  // the race's learning-log activity
    int area;              // the quick race's play area of the track
};

const TrackCase kTracks[] = {
    {0, {0xe0, 0x50, 0x50}, {0xe0, 0x50, 0x50}, "", "tp_CoralCoast", "QLM_VoskalShoals", "BAW", 13},
    {1, {0x50, 0xb0, 0x50}, {0x50, 0x50, 0xe0}, "h_BN_MedusaMeadows_5", "tp_KelpForest", "QLM_Quellmoor", "JYF", 15},
    {2, {0x50, 0x70, 0xe0}, {0xe0, 0xe0, 0x50}, "h_BN_SeagrassGrove_5", "tp_SunkenShip", "QLM_Dravenholt", "LGS", 17},
};

class QuickRacesPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
        releases = racescripts::releaseFrames(qzk_test::readFile(racescripts::quickRacesScriptPath()), 3);
        for (long r : releases) ASSERT_GT(r, 0) << "the script names its races' releases";
        frames = releases[2] + kEndAfter;
        std::vector<int> saved{int(racescripts::kStartFrame - 4), int(racescripts::kTrackPageA - 4),
                               int(releases[2] - kGateTextsBefore), int(releases[2] + kMenuAfter)};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                saved.push_back(int(trackPageFrame(i)));
                saved.push_back(int(previewFrame(i)));
            }
            saved.push_back(int(releases[i] - (i == 1 ? kJellyfishHudBefore : kHudBefore)));
            saved.push_back(int(releases[i] + kResultAfter));
            saved.push_back(int(releases[i] + kTableAfter));
        }
        play::Play quickRaces;
        quickRaces.script = racescripts::quickRacesScriptPath();
        quickRaces.frames = int(frames);
        quickRaces.saved = saved;
        host = std::make_unique<play::HostRun>();
        play::HostRun again;
        play::runTwice(quickRaces, *host, again);
    }
    static void TearDownTestSuite() { host.reset(); }

    // The track page after new track, its moves made, before its A; the
    // preview before its A (track 0's: the race script's).
    static long trackPageFrame(int i) { return releases[i - 1] + racescripts::kNewTrackPreviewAfter - 44; }
    static long previewFrame(int i) {
        return i == 0 ? racescripts::kStartFrame - 4 : releases[i - 1] + racescripts::kNewTrackPreviewAfter - 10;
    }
    static qzk_test::PngPicture picture(long frame) {
        qzk_test::PngPicture p;
        EXPECT_TRUE(host->frame(int(frame), p)) << "frame " << frame << " not saved";
        return p;
    }
    // The cues started, by name, in order.
    static std::vector<std::string> cues(const std::string& prefix) {
        std::vector<std::string> out;
        for (const play::CueStart& s : host->starts)
            if (s.cue.rfind(prefix, 0) == 0) out.push_back(s.cue);
        return out;
    }
    // The player's place in each race by the result tables' calls.
    static std::vector<int> places() {
        std::vector<int> out;
        for (const play::CueStart& s : host->starts)
            if (racepictures::placeOfCall(s.cue) >= 0) out.push_back(racepictures::placeOfCall(s.cue));
        return out;
    }

    static inline std::vector<long> releases;
    static inline long frames = 0;
    static inline std::unique_ptr<play::HostRun> host;
};

TEST_F(QuickRacesPlay, TheHostRanEveryFrameWithoutAnErrorLineOrMissingName) {
    host->expectCleanRun(int(frames));
    EXPECT_EQ(host->missing, "");
}

// The music: the menu's, each track's own after its preview, the menu's
// again after each race's choice (new track, new track, quit).
TEST_F(QuickRacesPlay, TheMusicTakesTurnsBetweenTheMenuAndEachTracksOwn) {
    EXPECT_EQ(cues("QLM_"),
              (std::vector<std::string>{"QLM_MainMenu", "QLM_VoskalShoals", "QLM_MainMenu", "QLM_Quellmoor",
                                        "QLM_MainMenu", "QLM_Dravenholt", "QLM_MainMenu"}));
}

// The mode and kart pages speak once, on the walk from the main menu; new
// track returns to the track page, which speaks each time, and the preview
// names each track before its music.
TEST_F(QuickRacesPlay, NewTrackLeadsBackToTheTrackPageWhoseChoiceThePreviewAnnounces) {
    EXPECT_EQ(host->startCount("h_BN_ChooseAModeToPlay_5"), 1);
    EXPECT_EQ(host->startCount("h_BN_ChooseChrctrTRcWthUnlckMr_5"), 1);
    EXPECT_EQ(host->startCount("h_BN_ChooseATrack_5"), 3);
    EXPECT_EQ(host->startCount("h_BN_PickNewTrack_3"), 3) << "the options' question voices new track each time";
    int at = host->firstStart(kTracks[0].previewVoice);
    ASSERT_GE(at, 0);
    at = host->firstStart(kTracks[0].music, at);
    ASSERT_GE(at, 0);
    for (int i = 1; i < 3; ++i) {
        const TrackCase& c = kTracks[i];
        SCOPED_TRACE(c.track);
        // The options' question and new track's voice; chosen; the menu's
        // music and the track page's voice; the moves; the track's name.
        for (const char* cue : {"h_BN_WhatWouldYouLikeToDoNext_4", "h_BN_PickNewTrack_3", "ui_select", "QLM_MainMenu",
                                "h_BN_ChooseATrack_5"}) {
            at = host->firstStart(cue, at);
            ASSERT_GE(at, 0) << cue << " missing or out of order";
        }
        const int name = host->firstStart(c.nameVoice, at);
        ASSERT_GE(name, 0) << c.nameVoice;
        int moves = 0;
        for (int k = at; k < name; ++k) moves += host->starts[k].cue == "ui_move_1";
        EXPECT_EQ(moves, c.track) << "moves right from track 0";
        at = name;
        for (const char* cue : {"ui_select", c.previewVoice, "ui_select", c.music}) {
            at = host->firstStart(cue, at);
            ASSERT_GE(at, 0) << cue << " missing or out of order";
        }
        EXPECT_EQ(host->firstStart("h_BN_ChooseAModeToPlay_5", name), -1);
    }
    // Quit after the last race: voiced, chosen, the main menu page.
    for (const char* cue : {"h_BN_PickNewTrack_3", "L_LROM_Quit_3", "ui_select", "QLM_MainMenu"}) {
        at = host->firstStart(cue, at);
        ASSERT_GE(at, 0) << cue << " missing or out of order";
    }
    // The main menu page again: its play hint's red in the corner of the buttons.
    EXPECT_TRUE(near(picture(releases[2] + kMenuAfter).pixel(70, 200), 208, 48, 48, 4));
}

// The track page shows the track chosen after new track; the preview its
// picture and its name in the yellow title, its record not yet set.
TEST_F(QuickRacesPlay, TheTrackPageAndThePreviewShowEachChosenTrack) {
    for (const TrackCase& c : kTracks) {
        SCOPED_TRACE(c.track);
        if (c.track > 0) {
            const qzk_test::PngPicture page = picture(trackPageFrame(c.track));
            EXPECT_TRUE(near(page.pixel(100, 140), c.page[0], c.page[1], c.page[2]));
        }
        const qzk_test::PngPicture preview = picture(previewFrame(c.track));
        EXPECT_TRUE(near(preview.pixel(40, 100), c.preview[0], c.preview[1], c.preview[2]));
        EXPECT_GT(racepictures::textPixels(preview, 20, 12, 300, 40), 100) << "the track's name";
    }
    // Track 0 through the race script's walk: its picture on the track page.
    EXPECT_TRUE(near(picture(racescripts::kTrackPageA - 4).pixel(100, 140), 0xe0, 0x50, 0x50));
}

// Each race's display: track 0's target word in black letters at the top
// middle; track 1's jellyfish portraits and bottles down the left; track
// 2's gate texts (pink letters over their blanks) either side at the top,
// the collected piece's blank between them and the race time whole below
// the right one.
TEST_F(QuickRacesPlay, EachRaceShowsItsModesDisplay) {
    const qzk_test::PngPicture word = picture(releases[0] - kHudBefore);
    EXPECT_GT(racepictures::countNear(word, 130, 30, 190, 58, 0, 0, 0, 24), 30) << "the target word";
    EXPECT_FALSE(near(word.pixel(24, 52), 0x20, 0x60, 0xa0)) << "no jellyfish bottles";
    racepictures::expectJellyfishDisplay(picture(releases[1] - kJellyfishHudBefore));
    const qzk_test::PngPicture gates = picture(releases[2] - kGateTextsBefore);
    EXPECT_GT(racepictures::countNear(gates, 50, 10, 140, 42, 255, 153, 153, 20), 40) << "the left gate text";
    EXPECT_GT(racepictures::countNear(gates, 180, 10, 275, 42, 255, 153, 153, 20), 40) << "the right gate text";
    EXPECT_GT(racepictures::countNear(gates, 115, 45, 205, 75, 0x30, 0x40, 0x60, 8), 500) << "the piece's blank";
    EXPECT_EQ(racepictures::countNear(word, 115, 45, 205, 75, 0x30, 0x40, 0x60, 8), 0);
    // The word-builder display's race time, in yellow under the right gate
    // text while the race runs, ends inside the screen: no yellow in its
    // last columns.
    const qzk_test::PngPicture building = picture(releases[2] - kHudBefore);
    EXPECT_GT(racepictures::countNear(building, 246, 62, 314, 96, 255, 255, 16, 40), 40) << "the race time";
    EXPECT_EQ(racepictures::countNear(building, 314, 62, 320, 96, 255, 255, 16, 40), 0) << "the time cut at the edge";
}

// The jellyfish race on track 1: the player catches a jellyfish (the cue
// "imp_jellyfish" plays for the player's own catches only) before any kart
// can win it. A kart wins on crossing the line holding the title's number
// to win, three right answers (main/tree.xml), and the quickest computer
// kart counts one every 25 s of race time, so none holds three before 75 s
// after the go (race time stands still under an overlay, so the clock's
// 75 s are at most as many of race time). The race then ends on the finish
// line's cue, after the catch.
TEST_F(QuickRacesPlay, ThePlayerMeetsAJellyfishBeforeTheJellyfishRaceCanEnd) {
    constexpr long long kToWin = 3, kQuickestCatchMicros = 25000000;
    std::vector<int> goes;
    for (int k = host->firstStart("countdowngo"); k >= 0; k = host->firstStart("countdowngo", k + 1)) goes.push_back(k);
    ASSERT_EQ(goes.size(), 3u) << "each race's go";
    const int go = goes[1];
    const int caught = host->firstStart("imp_jellyfish", go);
    ASSERT_GE(caught, 0) << "the player never met a jellyfish";
    ASSERT_LT(caught, goes[2]) << "the player met no jellyfish in the jellyfish race";
    EXPECT_EQ(host->firstStart("imp_jellyfish"), caught) << "no jellyfish before the jellyfish race";
    EXPECT_LT(host->starts[caught].time - host->starts[go].time, kToWin * kQuickestCatchMicros)
        << "the first catch came after a kart could have won";
    const int finish = host->firstStart("finishline", go);
    ASSERT_GE(finish, 0);
    EXPECT_LT(caught, finish);
    EXPECT_LT(finish, goes[2]);
}

// Each race's result page and table: the place's disc, the jellyfish
// variants on track 1 (one race time, the fish counts).
TEST_F(QuickRacesPlay, EachRaceEndsOnItsResultPageAndTable) {
    const std::vector<int> place = places();
    ASSERT_EQ(place.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        racepictures::expectResultPage(picture(releases[i] + kResultAfter), place[i], i == 1);
        racepictures::expectResultTable(picture(releases[i] + kTableAfter), place[i], i == 1);
    }
}

// The learning log: one quick race game; for each track its play area (the
// quick race's area of the track), the launch quiz's activity, then the
// race's own.
TEST_F(QuickRacesPlay, TheLearningLogOpensEachTracksAreaAndActivities) {
    const std::string& out = host->output;
    EXPECT_EQ(count(out, "GameStart id: QP"), 1);
    EXPECT_EQ(count(out, "GameStart"), 1);
    size_t at = out.find("GameStart id: QP");
    ASSERT_NE(at, std::string::npos);
    for (const TrackCase& c : kTracks) {
        SCOPED_TRACE(c.track);
        for (const std::string& line :
             {"GameAreaStart id: " + std::to_string(c.area), std::string("ActivityStart activity: SLL"),
              std::string("ActivityExit"), std::string("ActivityStart activity: ") + c.activity}) {
            at = out.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << " missing or out of order";
        }
    }
    EXPECT_EQ(count(out, "GameAreaStart id: 0"), 0);
    EXPECT_EQ(count(out, "ActivityStart"), 6);
}

// The save file, read through the profile's parser: each track raced once
// with QuorinZog (driver 5), track 3 never; three races finished with
// driver 5, the favourite; the most raced track the last of the three
// tracks raced once each (a tie makes the track just raced the most raced);
// the play time a sixtieth of a second (68 / 4096 s as fx32) for each
// frame step: every frame but the few the loading screens draw outside the
// steps (under two seconds of them in all).
TEST_F(QuickRacesPlay, TheSaveFileHoldsTheThreeTracksTheDriverTheMostRacedTrackAndThePlayTime) {
    const std::string save = host->profileFile("savedata");
    for (const TrackCase& c : kTracks) {
        SCOPED_TRACE(c.track);
        const SaveRecords records = readSaveRecords(save, c.track);
        ASSERT_TRUE(records.read) << records.error;
        EXPECT_EQ(records.neverRaced, 0);
        EXPECT_EQ(records.races, 1);
        EXPECT_EQ(records.raceDriver, 5);
        EXPECT_GT(records.bestRace, 0);
    }
    const SaveRecords records = readSaveRecords(save, 3);
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.neverRaced, 1);
    for (int driver = 0; driver < 7; ++driver) EXPECT_EQ(records.driverRaces[driver], driver == 5 ? 3 : 0) << driver;
    EXPECT_EQ(records.favouriteDriver, 5);
    EXPECT_EQ(records.mostRacedTrack, 2);
    EXPECT_GE(records.playTime, (frames - 120) * 68) << frames << " frames";
    EXPECT_LE(records.playTime, frames * 4096 / 60) << frames << " frames";
}

}  // namespace
