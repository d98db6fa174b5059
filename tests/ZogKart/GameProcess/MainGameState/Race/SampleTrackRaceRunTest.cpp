// The desktop host plays whole quick races on tracks 1 and 2 of the sample
// title from the main menu page back to it, by scripts derived from the
// race script (RaceScripts.h): its walk through the race set-up pages with
// one or two moves right on the track page before its A, the driving part
// recorded for the track in the host's frames (the launch quiz answered,
// three laps), then the race script's pages after the race timed from the
// finish: the result page leaves by itself for the result table, A opens
// the race-end options, up and A on quit return to the main menu page.
// Checked from outside: the track page's picture of the chosen track, the
// track preview's voice, the race's music instead of the menu's, the
// display over the race, the pages after it, the learning log's quiz and
// then the track's own race activity (the jellyfish race on track 1, the
// word-builder race on track 2), the jellyfish display's portraits and
// bottles, the tutorial overlays' lines, the save file's record of the
// track, its coins and the tutorials played, and a run without error lines
// or missing names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RacePictures.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

using qzk_test::Rgba;
using racepictures::near;
using racepictures::textPixels;

const int kTrackPageFrame = racescripts::kTrackPageA - 4;  // the chosen track shown, before the A
using racescripts::kEndAfter;
using racescripts::kHudBefore;
using racescripts::kMenuAfter;
using racescripts::kResultAfter;
using racescripts::kTableAfter;
// The race-end options after their question, counted from the release.
const long kOptionsAfter = 1567;
// Track 2's recorded race under the word-builder overlay: the arrow on the
// left (blue) with the gate's left half pulsing, then the right half
// (violet); the gate texts later under the same overlay.
const long kLeftArrowFrame = 3650;
const long kRightArrowFrame = 3900;
const long kGateTextFrame = 4100;
// Track 1's recorded race under the jellyfish overlay: its question, its
// prompt for B with the button's picture, then racing again after B.
const long kJellyQuestionFrame = 4700;
const long kJellyPromptFrame = 4800;
const long kJellyAnsweredFrame = 4840;
// Track 1's race a little later than the others' display frame, where no
// kart's row is dimmed (a row dims for a moment as its kart's standing
// changes) and the chase camera is behind the kart.
const long kJellyfishHudBefore = 760;

struct TrackCase {
    int track;
    unsigned char picture[3];  // its picture's colour (data/sample/art/trackselect.txt)
    const char* previewVoice;
    const char* music;
    const char* activity;  // the race's learning-log activity
    bool jellyfish;        // the pages' jellyfish variants
    int answerCoins;       // the race's coins for a right answer (data/sample/GameConfig.xml)
    bool tutorials[4];     // the in-race tutorials played (power-up, jellyfish right, wrong, word builder)
    std::vector<std::string> overlayCues;  // the race's overlay lines and effects, in order
};

const TrackCase kCases[] = {
    {1,
     {0x50, 0xb0, 0x50},
     "tp_KelpForest",
     "QLM_Quellmoor",
     "JYF",
     true,
     2,
     {true, true, true, false},
     // A caught jellyfish, its question, the overlay's prompt for B; the kept
     // answer's count (its coins' tick), the answer's recording and the
     // praise; then the power-up overlay's line. The race runs on to three
     // right answers, long enough for a caught wrong answer's overlay too.
     {"imp_jellyfish", "catchWithLetters", "h_BN_IfThsIsCrrctAnswrPrssBBtt_3", "ui_count_01", "lettervoicea",
      "h_BROM_CA", "h_BN_YouveGtPwrUpPrssBBttnTUsI_3"}},
    {2,
     {0x50, 0x70, 0xe0},
     "tp_SunkenShip",
     "QLM_Dravenholt",
     "LGS",
     false,
     3,
     {true, false, false, true},
     // The word builder's call at go, the picked-up bubble, the overlay's
     // script (the upper-case letter and its name "K", each side, the hint
     // and A lines), then
     // the power-up tester judging the kart's letter right, then the
     // power-up overlay's line.
     {"h_BN_RememberPckUpLttrBbblsAnd_5", "imp_bubble", "h_BN_YouPckdUpAnUpprcsLttr_1", "lettervoicek",
      "h_BN_StayOnThsSdOfTrck_3", "h_BN_IfThsLttrsMtch_3", "h_BN_OrStyOnThsSdOfTrck_3", "h_BN_IfThsLttrsMtch2_3",
      "h_BN_GotIt_4", "h_BN_PressHntTRptThsInstrctns_3", "h_BN_PressAToStartRacingAgain_3", "h_BROM_CA",
      "h_BN_YouveGtPwrUpPrssBBttnTUsI_3"}},
};

// The cues started, in order, from the audio stand-in's log.
std::vector<std::string> startedCues(const std::string& log) {
    std::vector<std::string> cues;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.size() >= 4 && words[1] == "Start") cues.push_back(std::filesystem::path(words[3]).stem().string());
    }
    return cues;
}

int indexOf(const std::vector<std::string>& cues, const std::string& cue, int from = 0) {
    for (size_t i = from; i < cues.size(); ++i)
        if (cues[i] == cue) return static_cast<int>(i);
    return -1;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// One host run of a track's quick race, shared by the cases of the track.
struct TrackRun {
    qzk_test::TempFolder folder;
    long release = -1;
    int status = -1;
    std::string output;
    std::vector<std::string> cues;

    explicit TrackRun(int track) {
        const std::vector<ScriptEvent> script = racescripts::quickRaceScript(track);
        release = racescripts::releaseFrame(racescripts::drivePart(track));
        EXPECT_TRUE(qzk_test::writeFile(folder.file("script.txt"), formatInputScript(script)));
        std::vector<std::string> args{"--title",       qzk_test::sampleTitleDir(),
                                      "--profile-dir", folder.file("profiles"),
                                      "--frames",      std::to_string(release + kEndAfter),
                                      "--input",       folder.file("script.txt"),
                                      "--png-prefix",  folder.file("frame"),
                                      "--audio-log",   folder.file("audio.txt"),
                                      "--missing",     folder.file("missing.txt")};
        for (long f : {long(kTrackPageFrame), kLeftArrowFrame, kRightArrowFrame, kGateTextFrame, kJellyQuestionFrame,
                       kJellyPromptFrame, kJellyAnsweredFrame, release - kHudBefore, release - kJellyfishHudBefore,
                       release + kResultAfter, release + kTableAfter, release + kOptionsAfter, release + kMenuAfter}) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        status = qzk_test::runHostProgram(args, folder.file("host.txt"));
        output = qzk_test::readFile(folder.file("host.txt"));
        cues = startedCues(qzk_test::readFile(folder.file("audio.txt")));
    }
    bool frame(long f, qzk_test::PngPicture& picture) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05ld.png", f);
        return qzk_test::readPng(folder.file(name), picture);
    }
    // The player's finishing place (0 for first) by the result table's call.
    int place() const {
        for (const std::string& cue : cues)
            if (racepictures::placeOfCall(cue) >= 0) return racepictures::placeOfCall(cue);
        return -1;
    }
};

class SampleTrackRaceRun : public testing::TestWithParam<TrackCase> {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
    }
    // One run a track for every suite of this program (the runs go, and
    // their folders with them, as the program ends).
    static const TrackRun& run(int track) {
        auto it = runs.find(track);
        if (it == runs.end()) it = runs.emplace(track, std::make_unique<TrackRun>(track)).first;
        return *it->second;
    }
    static inline std::map<int, std::unique_ptr<TrackRun>> runs;
};

TEST_P(SampleTrackRaceRun, TheHostRanEveryFrameWithoutAnErrorLineOrMissingName) {
    const TrackRun& r = run(GetParam().track);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran " + std::to_string(r.release + kEndAfter) + " frames"), std::string::npos) << r.output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(r.output.find(bad), std::string::npos) << bad;
    EXPECT_EQ(qzk_test::readFile(r.folder.file("missing.txt")), "");
}

TEST_P(SampleTrackRaceRun, TheTrackPageChoosesTheTrackWhoseRaceStartsAfterTheQuiz) {
    const TrackCase& c = GetParam();
    const TrackRun& r = run(c.track);
    // The track page shows the chosen track's picture below its name.
    qzk_test::PngPicture page;
    ASSERT_TRUE(r.frame(kTrackPageFrame, page));
    EXPECT_TRUE(near(page.pixel(100, 140), c.picture[0], c.picture[1], c.picture[2]));

    // The preview names the track; the race's music follows it, the menu's
    // stops; the quiz, then the kart's engine at the launch.
    const int preview = indexOf(r.cues, c.previewVoice);
    const int music = indexOf(r.cues, c.music);
    const int quiz = indexOf(r.cues, "ui_staginglights");
    const int engine = indexOf(r.cues, "engine_acc");
    ASSERT_GE(preview, 0) << c.previewVoice;
    ASSERT_GE(music, 0) << c.music;
    EXPECT_LT(preview, music);
    EXPECT_EQ(indexOf(r.cues, "QLM_VoskalShoals"), -1) << "track 0's music";
    EXPECT_LT(music, quiz);
    EXPECT_LT(quiz, engine);

    // The learning log: the quiz's activity closed, then the race's own.
    const size_t sll = r.output.find("ActivityStart activity: SLL");
    ASSERT_NE(sll, std::string::npos) << r.output;
    const size_t exit = r.output.find("ActivityExit", sll);
    ASSERT_NE(exit, std::string::npos);
    EXPECT_NE(r.output.find(std::string("ActivityStart activity: ") + c.activity, exit), std::string::npos)
        << c.activity;
}

// The player's kart seen from behind below the screen's middle: the
// kart texture's blue sides and rear (data/sample/art), as the chase camera
// shows it over the race.
TEST_P(SampleTrackRaceRun, TheChaseCameraShowsThePlayersKartOverTheRace) {
    const TrackRun& r = run(GetParam().track);
    qzk_test::PngPicture race;
    ASSERT_TRUE(r.frame(r.release - (GetParam().jellyfish ? kJellyfishHudBefore : kHudBefore), race));
    int blue = 0;
    for (int y = 120; y < 200; ++y)
        for (int x = 100; x < 220; ++x) blue += near(race.pixel(x, y), 32, 80, 192);
    EXPECT_GT(blue, 50);
}

// The jellyfish race's display over the race: each kart's portrait down
// the left side, one of the drivers' rows (data/sample/art/hud.txt), its
// bottle beside it, left of the count.
// The cases of the tracks of one race mode: the jellyfish race's, the word builder's.
class SampleJellyfishRaceRun : public SampleTrackRaceRun {};
class SampleWordBuilderRaceRun : public SampleTrackRaceRun {};

TEST_P(SampleJellyfishRaceRun, TheJellyfishDisplayShowsEachKartsPortraitAndBottleDownTheLeft) {
    const TrackRun& r = run(GetParam().track);
    qzk_test::PngPicture race;
    ASSERT_TRUE(r.frame(r.release - kJellyfishHudBefore, race));
    racepictures::expectJellyfishDisplay(race);
}

// The jellyfish overlay over the frozen race: the display's picture of the
// B button (a red disc, data/sample/art) only while it prompts for B; once
// B has answered, the race goes on without it.
TEST_P(SampleJellyfishRaceRun, TheJellyfishOverlayShowsTheBButtonWhileItPrompts) {
    const TrackRun& r = run(GetParam().track);
    auto redPixels = [&r](long frame) {
        qzk_test::PngPicture shot;
        EXPECT_TRUE(r.frame(frame, shot)) << frame;
        int n = 0;
        for (int y = 65; y < 100; ++y)
            for (int x = 145; x < 180; ++x) n += near(shot.pixel(x, y), 160, 32, 32, 8);
        return n;
    };
    // (The caught jellyfish's answer tiles beside it hold a little red.)
    EXPECT_LT(redPixels(kJellyQuestionFrame), 200);
    EXPECT_GT(redPixels(kJellyPromptFrame), 400);
    EXPECT_LT(redPixels(kJellyAnsweredFrame), 200);
}

// The word-builder display's gate texts at the top, the picked-up letter
// and the wrong one in pink, and the word-builder overlay pointing: the
// arrow beside the track ahead in its blue (0x21, 0x7B, 0xF2) while the
// gate's left half pulses blue over the sky, then the right half violet
// with the blue arrow gone.
TEST_P(SampleWordBuilderRaceRun, TheWordBuilderOverlayPointsWithTheArrowOverTheGateTexts) {
    const TrackRun& r = run(GetParam().track);
    qzk_test::PngPicture left, right, texts;
    ASSERT_TRUE(r.frame(kLeftArrowFrame, left));
    ASSERT_TRUE(r.frame(kRightArrowFrame, right));
    ASSERT_TRUE(r.frame(kGateTextFrame, texts));
    const auto count = racepictures::countNear;
    // The arrow ahead, a little left of the screen's middle above the road.
    EXPECT_GT(count(left, 105, 78, 135, 100, 0x21, 0x7b, 0xf2, 4), 10);
    EXPECT_EQ(count(right, 105, 78, 135, 100, 0x21, 0x7b, 0xf2, 4), 0);
    EXPECT_TRUE(near(left.pixel(60, 20), 16, 40, 196));
    EXPECT_TRUE(near(right.pixel(190, 20), 116, 40, 196));
    EXPECT_TRUE(near(right.pixel(60, 20), 32, 80, 192)) << "the left half no longer pulses";
    // The gate texts: pink letters in both halves of the top band, few below.
    EXPECT_GT(count(texts, 50, 10, 140, 42, 255, 153, 153, 20), 40);
    EXPECT_GT(count(texts, 180, 10, 275, 42, 255, 153, 153, 20), 40);
    EXPECT_LT(count(texts, 0, 100, 319, 239, 255, 153, 153, 20), 40);
}

// After the finish: the result page counts the place's coins and
// celebrates the best lap, the table calls the place, the options ask and
// quit is chosen; the menu's music comes back. Their pictures: the place's
// disc, the time lines (the jellyfish page's one race time) and the focused
// OK; the jellyfish table's fish counts; the table's strip and the player's orange
// bubble in its row; the options' focused new-track button above the
// race-again button; the main menu page's play hint.
TEST_P(SampleTrackRaceRun, TheRaceEndsThroughTheResultPagesBackToTheMainMenuPage) {
    const TrackRun& r = run(GetParam().track);
    const int place = r.place();
    ASSERT_GE(place, 0);
    const int engine = indexOf(r.cues, "engine_acc");
    ASSERT_GE(engine, 0);
    int at = indexOf(r.cues, "cheer", engine);
    ASSERT_GE(at, 0) << "the finish";
    for (const std::string& cue : {std::string("ui_win_pop"), std::string("ui_count_03"), std::string("ui_siren"),
                                   std::string("h_RAN_YouErndNwWrldRcrdFrFstst_5"), racepictures::placeCall(place),
                                   std::string("h_BN_WhatWouldYouLikeToDoNext_4"), std::string("L_LROM_Quit_3"),
                                   std::string("ui_select"), std::string("QLM_MainMenu")}) {
        at = indexOf(r.cues, cue, at);
        ASSERT_GE(at, 0) << cue << " missing or out of order";
    }

    qzk_test::PngPicture result, table, options, menu;
    ASSERT_TRUE(r.frame(r.release + kResultAfter, result));
    racepictures::expectResultPage(result, place, GetParam().jellyfish);
    ASSERT_TRUE(r.frame(r.release + kTableAfter, table));
    racepictures::expectResultTable(table, place, GetParam().jellyfish);
    ASSERT_TRUE(r.frame(r.release + kOptionsAfter, options));
    racepictures::expectRaceEndOptions(options);
    ASSERT_TRUE(r.frame(r.release + kMenuAfter, menu));
    EXPECT_TRUE(near(menu.pixel(70, 200), 208, 48, 48, 4));
}

// The save file, read back through the profile's parser: the track raced
// once with QuorinZog (driver 5), its best race and lap, the best lap's
// flag cleared by the celebration, and the coins: the place's reward (30
// to 5), 3 for each right answer of the quiz and the race's award for each
// of its own (2 a kept jellyfish, 3 a word-builder gate), with what the kart
// picked up on the way.
TEST_P(SampleTrackRaceRun, TheSaveFileHoldsTheTracksRecordsAndTheCoins) {
    const TrackCase& c = GetParam();
    const TrackRun& r = run(c.track);
    const SaveRecords records = readSaveRecords(r.folder.file("profiles/1/savedata"), c.track);
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.races, 1);
    EXPECT_EQ(records.neverRaced, 0);
    EXPECT_EQ(records.raceDriver, 5);
    EXPECT_EQ(records.lapDriver, 5);
    EXPECT_GT(records.bestLap, 0);
    EXPECT_LE(records.bestLap * 3, records.bestRace);
    EXPECT_EQ(records.newBestLap, 0);
    EXPECT_EQ(readSaveRecords(r.folder.file("profiles/1/savedata"), 0).neverRaced, 1) << "track 0 not raced";
    const int reward[] = {30, 25, 20, 15, 10, 5};
    const int place = r.place();
    ASSERT_GE(place, 0);
    // Every right answer of the learning log paid: the quiz's two 3 coins,
    // the race's own (after its activity starts) its award.
    const size_t raceStart = r.output.find(std::string("ActivityStart activity: ") + c.activity);
    ASSERT_NE(raceStart, std::string::npos);
    const int quizRight = count(r.output.substr(0, raceStart), "CorrectAnswer questionID");
    const int raceRight = count(r.output.substr(raceStart), "CorrectAnswer questionID");
    const int paid = reward[place] + 3 * quizRight + c.answerCoins * raceRight;
    EXPECT_EQ(quizRight, 2);
    EXPECT_GE(records.coins, paid);
    EXPECT_LE(records.coins, paid + count(r.output, "[COIN] Coin picked up by player."));
}

// The in-race tutorial overlays the race driver answered: their lines in
// the audio log after the launch quiz, and their played flags in the save file
// read back through the profile's parser.
TEST_P(SampleTrackRaceRun, TheOverlaysPlayTheirLinesAndTheSaveFileMarksThemPlayed) {
    const TrackCase& c = GetParam();
    const TrackRun& r = run(c.track);
    int at = indexOf(r.cues, "ui_staginglights");
    ASSERT_GE(at, 0);
    for (const std::string& cue : c.overlayCues) {
        at = indexOf(r.cues, cue, at);
        ASSERT_GE(at, 0) << cue << " missing or out of order";
    }
    const SaveRecords records = readSaveRecords(r.folder.file("profiles/1/savedata"), c.track);
    ASSERT_TRUE(records.read) << records.error;
    for (int id = 0; id < 4; ++id) EXPECT_EQ(records.tutorialsPlayed[id], c.tutorials[id]) << "tutorial " << id;
}

// The tracks whose race has the given learning-log activity.
std::vector<TrackCase> tracksOf(const std::string& activity) {
    std::vector<TrackCase> cases;
    for (const TrackCase& c : kCases)
        if (c.activity == activity) cases.push_back(c);
    return cases;
}

std::string trackName(const testing::TestParamInfo<TrackCase>& info) {
    return "Track" + std::to_string(info.param.track);
}

INSTANTIATE_TEST_SUITE_P(Tracks, SampleTrackRaceRun, testing::ValuesIn(kCases), trackName);
INSTANTIATE_TEST_SUITE_P(Tracks, SampleJellyfishRaceRun, testing::ValuesIn(tracksOf("JYF")), trackName);
INSTANTIATE_TEST_SUITE_P(Tracks, SampleWordBuilderRaceRun, testing::ValuesIn(tracksOf("LGS")), trackName);

}  // namespace
