// The desktop host plays the sample title with the race script: A on the
// main menu page's play button and on the four race set-up pages (quick
// race; the carousel's first kart, QuorinZog's, once the kart page's
// first-visit prompt is over; the track page's first, track 0; start), then
// A held and the arrows of the
// script's driver round the ring. Checked from outside: the host's output,
// the names it missed, the audio stand-in's log of what played and the PNG
// frames it saved, the save file and the learning-log lines it printed.
// The menu music stops as the race starts; the race is set up and loaded
// behind the loading screen; its music starts, the picture fades in from
// black, the start line's cheer and announcer play, and 7.0 s of fades
// later the launch quiz comes up: its lights fall, it introduces itself (a
// first visit), the script taps the right bubble of two questions and a
// wrong one of the third (the rings sweep round the bubbles, the gauge's
// cover turns to 120 degrees), the countdown runs, and A pressed again
// starts the race with the second start boost; the player's kart
// accelerates (its engine cue); the road stays under the chase camera, the player's kart
// seen from behind just below the screen's middle, the ring's static
// obstacles beside the road as the kart comes up to them; the third lap's finish
// leads to the result page five seconds later, which counts the first
// place's 30 coins and celebrates the best lap, then to the result table,
// where A opens the race-end options; up and A on quit return to the main
// menu page; the race's records, the coins (the quiz's 3 for each right
// answer among them) and the celebrated flag saved, the quiz's questions in
// the learning log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/GLTestSupport.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RacePictures.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceScripts.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

using qzk_test::Rgba;

const int kKartPageFrame = 871;    // the kart page, after A on the play mode page
const int kFirstRaceFrame = 1270;  // the race's first, after its loading screen
const int kReadyFrame = 1431;      // the ready stage between the fades
// The launch quiz: the first light landed, the second falling, the third
// not yet; the first question's letters up, the gauge covered; the second
// question's rings sweeping; the third answered wrong, the cover at 120
// degrees after two right answers.
const int kLightsFrame = 1731;
const int kQuestionFrame = 2231;
const int kRingsFrame = 2421;
const int kCoverFrame = 2651;
// The go stage, laps 1 and 2, at frames where the scripted driver drives on
// the road (at times it runs onto a border or is thrown over by the track's
// objects).
const int kRaceFrames[] = {3372, 4074};
// The ring's two static obstacles (sections 3 and 6), each seen ahead on
// the left beside the road in a frame of lap 1, within a box of the screen.
struct ObstacleView {
    int frame;
    int x0, y0, x1, y1;
};
const ObstacleView kObstacleViews[] = {{3196, 4, 90, 44, 122}, {3667, 0, 88, 32, 118}};
const int kResultFrame = 5760;   // the result page, counting
const int kTableFrame = 6460;    // the result table
const int kOptionsFrame = 6750;  // the race-end options, after their question
const int kMenuFrame = 7010;     // the main menu page again
const int kFrames = 7110;

// One line of the audio log: TIME_US OP ID PATH RESULT.
struct AudioEvent {
    long long time = 0;
    std::string op;
    long id = 0;
    std::string cue;
    long result = 0;
};

// The kart texture's quarters: the body's blue sides and rear, its orange top.
bool near(const Rgba& p, int r, int g, int b) {
    return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12;
}
bool kartBlue(const Rgba& p) { return near(p, 32, 80, 192); }
bool kartOrange(const Rgba& p) { return near(p, 240, 128, 32); }

class SampleTitleRaceRun : public qzk_test::TempFolderTest {
protected:
    static void SetUpTestSuite() {
        const std::string title = qzk_test::sampleTitleDir();
        ASSERT_TRUE(std::filesystem::exists(title + "/Data/main.waf")) << "build the sample_title target first";
        folder.emplace();
        const std::string out = folder->file("host.txt");
        const std::vector<std::string> args{"--title",       title,
                                            "--profile-dir", folder->file("profiles"),
                                            "--frames",      std::to_string(kFrames),
                                            "--input",       qzk_test::sourceDir() + "/data/sample/race-script.txt",
                                            "--png-prefix",  folder->file("frame"),
                                            "--audio-log",   folder->file("audio.txt"),
                                            "--missing",     folder->file("missing.txt"),
                                            "--save-frame",  std::to_string(kKartPageFrame),
                                            "--save-frame",  std::to_string(kFirstRaceFrame),
                                            "--save-frame",  std::to_string(kReadyFrame),
                                            "--save-frame",  std::to_string(kLightsFrame),
                                            "--save-frame",  std::to_string(kQuestionFrame),
                                            "--save-frame",  std::to_string(kRingsFrame),
                                            "--save-frame",  std::to_string(kCoverFrame),
                                            "--save-frame",  std::to_string(kRaceFrames[0]),
                                            "--save-frame",  std::to_string(kRaceFrames[1]),
                                            "--save-frame",  std::to_string(kObstacleViews[0].frame),
                                            "--save-frame",  std::to_string(kObstacleViews[1].frame),
                                            "--save-frame",  std::to_string(kResultFrame),
                                            "--save-frame",  std::to_string(kTableFrame),
                                            "--save-frame",  std::to_string(kOptionsFrame),
                                            "--save-frame",  std::to_string(kMenuFrame)};
        status = qzk_test::runHostProgram(args, out);
        output = qzk_test::readFile(out);
        std::istringstream lines(qzk_test::readFile(folder->file("audio.txt")));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            AudioEvent e;
            std::string path;
            fields >> e.time >> e.op >> e.id;
            if (e.op == "Start") fields >> path >> e.result;
            e.cue = std::filesystem::path(path).stem().string();
            events.push_back(e);
        }
    }
    static void TearDownTestSuite() { folder.reset(); }

    // The first start of the cue; null when it never started.
    static const AudioEvent* firstStart(const std::string& cue) {
        for (const AudioEvent& e : events)
            if (e.op == "Start" && e.cue == cue) return &e;
        return nullptr;
    }
    static std::vector<const AudioEvent*> starts(const std::string& cue) {
        std::vector<const AudioEvent*> found;
        for (const AudioEvent& e : events)
            if (e.op == "Start" && e.cue == cue) found.push_back(&e);
        return found;
    }

    // The player's finishing place (0 for first) by the result table's
    // call, -1 when none was made.
    static int playersPlace() {
        const char* const calls[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
        for (int p = 0; p < 6; ++p)
            if (firstStart(std::string("h_RAN_YouCameIn") + calls[p] + "Place_5") != nullptr) return p;
        return -1;
    }
    static std::string placeCall() {
        const char* const calls[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
        const int p = playersPlace();
        return p < 0 ? std::string("h_RAN_YouCameIn?Place_5") : std::string("h_RAN_YouCameIn") + calls[p] + "Place_5";
    }

    // The finish: the first cheer of the go stage (the third lap's).
    static const AudioEvent* finish_() {
        const AudioEvent* go = firstStart("engine_acc");
        if (go == nullptr) return nullptr;
        for (const AudioEvent* cheer : starts("cheer"))
            if (cheer->time > go->time) return cheer;
        return nullptr;
    }

    static bool readFrame(int frame, qzk_test::PngPicture& picture) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", frame);
        return qzk_test::readPng(folder->file(name), picture);
    }

    static inline std::optional<qzk_test::TempFolder> folder;
    static inline int status = -1;
    static inline std::string output;
    static inline std::vector<AudioEvent> events;
};

TEST_F(SampleTitleRaceRun, TheHostRanEveryFrameWithoutAnErrorLine) {
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << output;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        for (const char* bad : {"rror", "ssert", "Sanitizer", "failed"})
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
}

TEST_F(SampleTitleRaceRun, TheTitleHeldEveryNameTheRaceAskedFor) {
    EXPECT_EQ(qzk_test::readFile(folder->file("missing.txt")), "");
}

TEST_F(SampleTitleRaceRun, TheSetUpPagesLeadIntoTheRaceWhoseSceneIsLoaded) {
    // The play button, then one "ui_select" for each set-up page's A.
    const AudioEvent* play = firstStart("ui_startraceing");
    ASSERT_NE(play, nullptr);
    // (The race-end options' choice plays one more after the race.)
    const AudioEvent* go = firstStart("engine_acc");
    ASSERT_NE(go, nullptr);
    std::vector<const AudioEvent*> selects;
    for (const AudioEvent* select : starts("ui_select"))
        if (select->time < go->time) selects.push_back(select);
    ASSERT_EQ(selects.size(), 4u);
    EXPECT_GT(selects[0]->time, play->time);
    // Start plays the menu music no longer.
    const AudioEvent* music = firstStart("QLM_MainMenu");
    ASSERT_NE(music, nullptr);
    bool stopped = false;
    for (const AudioEvent& e : events)
        if (e.op == "Stop" && e.id == music->result && e.time >= selects[3]->time) stopped = true;
    EXPECT_TRUE(stopped);
    // The race scene's set-up and loading, the karts last.
    size_t at = 0;
    for (const char* step : {"Scene::Initialize() end.", "Scene:load()!", "Race::loadCars()--end!"}) {
        const size_t found = output.find(step, at);
        ASSERT_NE(found, std::string::npos) << step;
        at = found;
    }
    // Every sound the game started was started (none refused).
    for (const AudioEvent& e : events)
        if (e.op == "Start") EXPECT_NE(e.result, 0) << e.cue;
}

TEST_F(SampleTitleRaceRun, TheRaceStartsToItsMusicAndAnnouncerAndTheKartAcceleratesAfterTheFades) {
    // The race's music as the ready flow begins, the start line's "cheer"
    // and then one announcer line, and the player's kart (QuorinZog's, the
    // kart page's first, with the plain engine sounds): its idle and
    // accelerating engine start as the go stage begins, as A is pressed
    // again after the quiz's countdown: 7.0 s of fades and more for the
    // start line, then the quiz.
    const AudioEvent* music = firstStart("QLM_VoskalShoals");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(starts("QLM_VoskalShoals").size(), 1u);
    const AudioEvent* cheer = nullptr;  // (the splash cheers too, earlier)
    for (const AudioEvent* e : starts("cheer"))
        if (cheer == nullptr && e->time >= music->time) cheer = e;
    ASSERT_NE(cheer, nullptr);
    EXPECT_LT(cheer->time - music->time, 2 * 16667);
    int announcer = 0;
    for (const AudioEvent& e : events)
        if (e.op == "Start" && e.cue.rfind("h_RAN_", 0) == 0 && e.time < music->time + 7000000) {
            ++announcer;
            EXPECT_GT(e.time, cheer->time) << e.cue;
        }
    EXPECT_EQ(announcer, 1);
    const AudioEvent* engine = firstStart("engine_acc");
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(firstStart("engine_idle"), nullptr);
    const AudioEvent* lights = firstStart("ui_staginglights");
    ASSERT_NE(lights, nullptr);
    EXPECT_GE(lights->time - music->time, 7000000);
    const AudioEvent* go = firstStart("countdowngo");
    ASSERT_NE(go, nullptr);
    EXPECT_GT(engine->time, go->time);
    // Two right answers: the second start boost's cue, as the engine starts
    // (no other start boost's then; the track's boosts sound "rocketboost"
    // later).
    EXPECT_EQ(firstStart("smallboost"), nullptr);
    ASSERT_EQ(starts("mediumboost").size(), 1u);
    EXPECT_LE(std::abs(starts("mediumboost")[0]->time - engine->time), 2 * 16667);
    for (const AudioEvent* e : starts("rocketboost")) EXPECT_GT(e->time - engine->time, 30 * 16667);
}

// The first race frame: the race under the black fade layer at alpha 250
// (255 - 255 x 68 / 4096 = 250.8), so at most 5 of 255 shows through.
TEST_F(SampleTitleRaceRun, TheRaceFadesInFromBlackThenShowsTheReadyStage) {
    qzk_test::PngPicture first;
    ASSERT_TRUE(readFrame(kFirstRaceFrame, first));
    int lit = 0;
    for (int y = 0; y < 240; y += 4)
        for (int x = 0; x < 320; x += 4) {
            const Rgba p = first.pixel(x, y);
            EXPECT_LE(std::max({p.r, p.g, p.b}), 5) << x << "," << y;
            lit += p.r + p.g + p.b > 0;
        }
    EXPECT_GT(lit, 100) << "the race shows faintly under the layer";
    // The ready stage: the start line's camera on the player's kart (its
    // orange top in the middle), unfaded.
    qzk_test::PngPicture ready;
    ASSERT_TRUE(readFrame(kReadyFrame, ready));
    int orange = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 140; x < 180; ++x) orange += kartOrange(ready.pixel(x, y));
    EXPECT_GT(orange, 100);
}

TEST_F(SampleTitleRaceRun, TheKartPageShowsTheFirstKart) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", kKartPageFrame);
    qzk_test::PngPicture page;
    ASSERT_TRUE(qzk_test::readPng(folder->file(name), page)) << name;
    // QuorinZog's red kart picture below its name, on the page's blue background.
    EXPECT_TRUE(near(page.pixel(128, 120), 208, 64, 64)) << int(page.pixel(128, 120).r);
    EXPECT_TRUE(near(page.pixel(5, 5), 29, 94, 140));
}

// The ring's road (the popup's 2 x 2 button picture: greens on the left,
// reds on the right) is a pixel that one of red and green leads by far.
bool roadColour(const Rgba& p) { return (p.g > p.r + 30 && p.g > p.b + 30) || (p.r > p.g + 30 && p.r > p.b + 30); }

TEST_F(SampleTitleRaceRun, TheChaseCameraKeepsTheRoadInTheLowerMiddle) {
    // Below the kart, from behind it: the road, with the speed lines'
    // white streaks over part of it.
    for (const int f : kRaceFrames) {
        qzk_test::PngPicture shot;
        ASSERT_TRUE(readFrame(f, shot)) << f;
        int road = 0, all = 0;
        for (int y = 190; y < 240; y += 2)
            for (int x = 100; x < 220; x += 2) {
                road += roadColour(shot.pixel(x, y));
                ++all;
            }
        EXPECT_GT(road * 2, all) << "frame " << f << ": " << road << " of " << all << " road pixels";
    }
}

TEST_F(SampleTitleRaceRun, ThePlayersKartShowsFromBehindBelowTheMiddle) {
    // Between the screen's middle row and the road below: the player's kart,
    // its blue rear facing the chase camera and its orange top seen from
    // above. Nothing else there has either colour (the walls' blue is
    // above the middle), so a body culled away leaves both counts at 0.
    for (const int f : kRaceFrames) {
        qzk_test::PngPicture shot;
        ASSERT_TRUE(readFrame(f, shot)) << f;
        int blue = 0, orange = 0;
        for (int y = 121; y < 180; ++y)
            for (int x = 100; x < 220; ++x) {
                blue += kartBlue(shot.pixel(x, y));
                orange += kartOrange(shot.pixel(x, y));
            }
        EXPECT_GT(blue, 100) << "frame " << f << ": the kart's rear";
        EXPECT_GT(orange, 40) << "frame " << f << ": the kart's top";
    }
}

TEST_F(SampleTitleRaceRun, TheRingsStaticObstaclesAreDrawnWhereTheKartMeetsThem) {
    // An obstacle is drawn in every frame with the crates' picture (brown
    // with a darker border); in these frames no crate stands in its box.
    for (const ObstacleView& v : kObstacleViews) {
        qzk_test::PngPicture shot;
        ASSERT_TRUE(readFrame(v.frame, shot)) << v.frame;
        const int body = racepictures::countNear(shot, v.x0, v.y0, v.x1, v.y1, 138, 90, 42, 12);
        const int border = racepictures::countNear(shot, v.x0, v.y0, v.x1, v.y1, 90, 58, 26, 12);
        EXPECT_GT(body, 40) << "frame " << v.frame << ": the obstacle's face";
        EXPECT_GT(border, 15) << "frame " << v.frame << ": the obstacle's border";
    }
}

TEST_F(SampleTitleRaceRun, KartsDrivingThroughTheRingsCoinsPlayTheCoinSound) {
    // The coins lie on the ring's middle: karts collect them during the go
    // stage, before the finish line.
    const AudioEvent* engine = firstStart("engine_acc");
    ASSERT_NE(engine, nullptr);
    const AudioEvent* finish = finish_();
    ASSERT_NE(finish, nullptr);
    const std::vector<const AudioEvent*> coins = starts("imp_coin");
    ASSERT_FALSE(coins.empty());
    for (const AudioEvent* c : coins) {
        EXPECT_GT(c->time, engine->time);
        EXPECT_LT(c->time, finish->time);
    }
}

TEST_F(SampleTitleRaceRun, TheThirdLapLeadsThroughTheResultPagesBackToTheMainMenuPage) {
    // The last lap's call (the lap or the kart's place, one of the two at
    // random) and the finish's cheer; the finish line's call comes only at
    // random and only to a winner.
    EXPECT_TRUE(firstStart("lap3") != nullptr || firstStart("h_RAN_IsIn_2") != nullptr);
    const AudioEvent* finish = finish_();
    ASSERT_NE(finish, nullptr);
    // The result page 5.0 s of finish stage later (a frame or two for the
    // flows' switch), the race's music stopped as it opened.
    const AudioEvent* pop = firstStart("ui_win_pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_GE(pop->time - finish->time, 5000000 - 2 * 16667);
    EXPECT_LE(pop->time - finish->time, 5000000 + 4 * 16667);
    const AudioEvent* race = firstStart("QLM_VoskalShoals");
    ASSERT_NE(race, nullptr);
    bool stopped = false;
    for (const AudioEvent& e : events)
        stopped = stopped || (e.op == "Stop" && e.id == race->result && e.time >= finish->time);
    EXPECT_TRUE(stopped);
    // The count's tick, then the best lap's siren, announcer and cheer; the
    // table's first place; the options' question; quit voiced, chosen; the
    // menu's music again.
    // (The computer karts race their paths: the scripted driver's place is
    // whichever the table calls.)
    const std::string order[] = {"ui_win_pop",   "ui_count_03",
                                 "ui_siren",     "h_RAN_YouErndNwWrldRcrdFrFstst_5",
                                 placeCall(),    "h_BN_WhatWouldYouLikeToDoNext_4",
                                 "L_LROM_Quit_3"};
    long long last = finish->time;
    for (const std::string& cue : order) {
        const AudioEvent* e = firstStart(cue);
        ASSERT_NE(e, nullptr) << cue;
        EXPECT_GE(e->time, last) << cue;
        last = e->time;
    }
    bool cheered = false;
    for (const AudioEvent* cheer : starts("cheer"))
        cheered = cheered || (cheer->time > firstStart("h_RAN_YouErndNwWrldRcrdFrFstst_5")->time &&
                              cheer->time < firstStart(placeCall())->time);
    EXPECT_TRUE(cheered);
    const std::vector<const AudioEvent*> selects = starts("ui_select");
    ASSERT_FALSE(selects.empty());
    EXPECT_GT(selects.back()->time, last);
    const std::vector<const AudioEvent*> music = starts("QLM_MainMenu");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_GT(music[1]->time, selects.back()->time);
    // The result page: the gold first-place picture left of the laps, the
    // focused OK's green; the table: the second row's strip and the
    // player's (QuorinZog's) orange bubble in the row of its place; the options: the focused new-track
    // button's orange above the race-again button's blue.
    qzk_test::PngPicture result, table, options, menu;
    ASSERT_TRUE(readFrame(kResultFrame, result));
    const int place = playersPlace();
    ASSERT_GE(place, 0);
    racepictures::expectResultPage(result, place, false);
    ASSERT_TRUE(readFrame(kTableFrame, table));
    racepictures::expectResultTable(table, place, false);
    ASSERT_TRUE(readFrame(kOptionsFrame, options));
    racepictures::expectRaceEndOptions(options);
    // The main menu page: its play hint's red in the corner of the buttons.
    ASSERT_TRUE(readFrame(kMenuFrame, menu));
    const Rgba hint = menu.pixel(70, 200);
    EXPECT_NEAR(hint.r, 208, 4);
    EXPECT_NEAR(hint.g, 48, 4);
    EXPECT_NEAR(hint.b, 48, 4);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The learning log: the quick race's game start; the quiz's activity with
// its three questions (two right, one wrong), closed as it launches; then
// the race's activity, started as the race goes and closed as it is left.
TEST_F(SampleTitleRaceRun, TheLearningLogHasTheQuickRaceTheQuizsQuestionsAndTheRacesActivity) {
    EXPECT_NE(output.find("GameStart id: QP"), std::string::npos);
    EXPECT_EQ(count(output, "ActivityStart"), 2) << output;
    EXPECT_EQ(count(output, "ActivityExit"), 2) << output;
    const size_t quiz = output.find("ActivityStart activity: SLL");
    ASSERT_NE(quiz, std::string::npos);
    const size_t quizExit = output.find("ActivityExit", quiz);
    ASSERT_NE(quizExit, std::string::npos);
    const size_t race = output.find("ActivityStart", quiz + 1);
    ASSERT_NE(race, std::string::npos);
    EXPECT_GT(race, quizExit);
    EXPECT_LT(race, output.find("ActivityExit", quizExit + 1));
    const std::string questions = output.substr(quiz, quizExit - quiz);
    EXPECT_EQ(count(questions, "CorrectAnswer questionID"), 2) << questions;
    EXPECT_EQ(count(questions, "WrongAnswer questionID"), 1) << questions;
    EXPECT_LT(questions.rfind("CorrectAnswer"), questions.find("WrongAnswer"));
    EXPECT_EQ(count(output, "CorrectAnswer questionID") + count(output, "WrongAnswer questionID"), 3);
}

// The launch quiz on screen: its lights fall one after the other onto the
// tower's top (yellow discs at 133, 160 and 187 across, 23 down); the
// bubbles of the asked column have the red answer ring sweeping from their
// top to the left, nothing yet on their right; the start-boost gauge (its
// cover's pivot at 276, 182) is covered all round before any right answer,
// and after two it shows the scale up to 120 degrees (counted from the
// left) with the cover beyond.
bool yellow(const Rgba& p) { return p.r > 200 && p.g > 180 && p.b < 120; }
bool red(const Rgba& p) { return p.r > 180 && p.g < 90 && p.b < 90; }
bool cover(const Rgba& p) { return near(p, 0x34, 0x34, 0x3c); }
Rgba gaugeAt(const qzk_test::PngPicture& shot, double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0, r = 20;
    return shot.pixel(static_cast<int>(std::lround(276 - r * std::cos(a))),
                      static_cast<int>(std::lround(182 - r * std::sin(a))));
}

TEST_F(SampleTitleRaceRun, TheQuizsLightsFallItsRingsSweepAndItsCoverTurnsTo120Degrees) {
    qzk_test::PngPicture lights, question, rings, after;
    ASSERT_TRUE(readFrame(kLightsFrame, lights));
    EXPECT_TRUE(yellow(lights.pixel(133, 23)));
    EXPECT_FALSE(yellow(lights.pixel(160, 23))) << "the second light is still falling";
    EXPECT_FALSE(yellow(lights.pixel(187, 23)));
    ASSERT_TRUE(readFrame(kQuestionFrame, question));
    for (int x : {133, 160, 187}) EXPECT_TRUE(yellow(question.pixel(x, 23))) << x;
    for (double deg : {20.0, 60.0, 100.0, 140.0, 170.0}) EXPECT_TRUE(cover(gaugeAt(question, deg))) << deg;
    ASSERT_TRUE(readFrame(kRingsFrame, rings));
    // The second column's bubbles, their circles' middles 45 apart down.
    for (int row = 0; row < 3; ++row) {
        const int cx = 164, cy = 67 + 45 * row;
        int left = 0, right = 0;
        for (int y = cy - 20; y <= cy; ++y)
            for (int x = cx - 20; x <= cx + 20; ++x) {
                if (!red(rings.pixel(x, y))) continue;
                (x < cx ? left : right) += 1;
            }
        EXPECT_GT(left, 5) << "row " << row;
        EXPECT_EQ(right, 0) << "row " << row;
    }
    ASSERT_TRUE(readFrame(kCoverFrame, after));
    for (double deg : {20.0, 60.0, 100.0, 112.0}) EXPECT_FALSE(cover(gaugeAt(after, deg))) << deg;
    for (double deg : {128.0, 150.0, 170.0}) EXPECT_TRUE(cover(gaugeAt(after, deg))) << deg;
}

// The quiz's sounds: on a first visit the three lights' cue, the spoken
// introduction with the first rev, the bubbles' line; for each right
// answer the tap and a rev, for the wrong one the tap and the sputter
// 0.3 s later; the countdown, the A button's line at its end, the tyres'
// squeal as the quiz is left after right answers.
TEST_F(SampleTitleRaceRun, TheQuizPlaysItsIntroductionAnswersAndCountdown) {
    EXPECT_EQ(starts("ui_staginglights").size(), 3u);
    const std::string order[] = {"ui_staginglights",
                                 "h_BN_ToBuildUpYourStartBoost_1",
                                 "h_BN_CorrectlyAnswrAsMnyQstnsA_3",
                                 "countdown3",
                                 "countdown2",
                                 "countdown1",
                                 "countdowngo",
                                 "h_BN_HoldDwnThABttnTStrtRcng_5",
                                 "tire_squeal",
                                 "engine_acc"};
    long long last = 0;
    for (const std::string& cue : order) {
        const AudioEvent* e = firstStart(cue);
        ASSERT_NE(e, nullptr) << cue;
        EXPECT_GE(e->time, last) << cue;
        last = e->time;
    }
    EXPECT_EQ(firstStart("h_BN_ForATurboStart_1"), nullptr) << "a first visit's introduction";
    // The taps: three; a rev 0.3 s after each of the first two (the first
    // visit's introduction revs once before), the sputter after the third.
    const std::vector<const AudioEvent*> taps = starts("h_SX_StagingLightTapSfx_6");
    ASSERT_EQ(taps.size(), 3u);
    const AudioEvent* second = firstStart("kart_rev_02");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->time - taps[1]->time, 300000, 2 * 16667);
    const std::vector<const AudioEvent*> sputters = starts("sputter");
    ASSERT_FALSE(sputters.empty());
    bool afterWrong = false;
    for (const AudioEvent* e : sputters)
        afterWrong = afterWrong || std::abs(e->time - taps[2]->time - 300000) <= 2 * 16667;
    EXPECT_TRUE(afterWrong);
    EXPECT_EQ(firstStart("kart_rev_03"), nullptr);
}

// The save file, read back: track 0 raced once with driver 5 (QuorinZog), its best
// race time the race's (from the go stage's start to the finish line) and
// its best lap no more than a third of it.
TEST_F(SampleTitleRaceRun, TheSaveFileHoldsTrackZerosRecords) {
    const std::string save = folder->file("profiles/1/savedata");
    ASSERT_TRUE(std::filesystem::exists(save));
    const SaveRecords records = readSaveRecords(save);
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.races, 1);
    EXPECT_EQ(records.neverRaced, 0);
    EXPECT_EQ(records.raceDriver, 5);
    EXPECT_EQ(records.lapDriver, 5);
    for (int driver = 0; driver < 7; ++driver) EXPECT_EQ(records.driverRaces[driver], driver == 5) << driver;
    const AudioEvent* go = firstStart("engine_acc");
    ASSERT_NE(go, nullptr);
    // The finish: the first cheer of the go stage (the third lap's).
    const AudioEvent* finish = nullptr;
    for (const AudioEvent* cheer : starts("cheer"))
        if (finish == nullptr && cheer->time > go->time) finish = cheer;
    ASSERT_NE(finish, nullptr);
    // The race's clock adds the 60 Hz frame step as the game's fixed point
    // has it (68 / 4096 s, 0.4 % short of 1/60 s) once a frame: within the
    // six frames of a tenth of a second of the frames between the two cues,
    // less those the script's comment says the race's time leaves out (under
    // the power-up overlay).
    const racescripts::UncountedFrames uncounted =
        racescripts::uncountedFrames(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"), 1)[0];
    const long frames = std::lround((finish->time - go->time) / 16666.667) - uncounted.overlays - uncounted.late;
    EXPECT_NEAR(records.bestRace, frames * 68, 6 * 68) << frames << " frames";
    EXPECT_GT(records.bestLap, 0);
    EXPECT_LE(records.bestLap * 3, records.bestRace);
    // The coins the kart drove through (one each, as the game reports them)
    // and its place's reward (30 to 5),
    // paid as the result page left with the race; the best lap celebrated on
    // the result page, its flag cleared.
    const int reward[] = {30, 25, 20, 15, 10, 5};
    const int place = playersPlace();
    ASSERT_GE(place, 0);
    // The quiz's two right answers paid 3 coins each; of the coins the kart
    // picked up some may be knocked out of it again.
    const int driven = records.coins - reward[place] - 2 * 3;
    EXPECT_GE(driven, 0) << records.coins;
    EXPECT_LE(driven, count(output, "[COIN] Coin picked up by player.")) << records.coins;
    EXPECT_EQ(records.newBestLap, 0);
    // The table clears the best race time's flag as it starts celebrating it
    // (its siren after the place's call); left before that (the options'
    // question starts as it is left), the flag stays for the next table.
    const AudioEvent* call = firstStart(placeCall());
    const AudioEvent* left = firstStart("h_BN_WhatWouldYouLikeToDoNext_4");
    ASSERT_NE(call, nullptr);
    ASSERT_NE(left, nullptr);
    bool over = false;
    for (const AudioEvent* siren : starts("ui_siren"))
        over = over || (siren->time > call->time && siren->time <= left->time);
    EXPECT_EQ(records.newBestRace, over ? 0 : 1);
}

}  // namespace

namespace {

// A copy of the title whose launch quiz page has no controls and whose
// quiz pictures and A-button sprite are gone from the interface archive
// (packed anew by qzk_waf): the host plays the race script into the quiz,
// whose taps now hit nothing, so every question times out; A let go and
// pressed again once it waits launches the race. Each missing name is
// traced once, and the run ends without a sanitizer report.
TEST(SampleTitleBareQuizRun, AQuizWithoutItsControlsAndPicturesRunsToTheLaunch) {
    namespace fs = std::filesystem;
    qzk_test::TempFolder folder;
    const fs::path title = folder.path() / "title";
    fs::copy(qzk_test::sampleTitleDir(), title, fs::copy_options::recursive);
    const std::string ui = (title / "Data/ui.waf").string();
    const fs::path members = folder.path() / "ui";
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"extract-all", ui, members.string()}), 0);
    fs::remove_all(members / "UITextureOutOfPage/staging_light");
    fs::remove_all(members / "UIAnimation/ButtonTutorial");
    ASSERT_TRUE(qzk_test::writeFile((members / "Page/menu_staging_light_launch.xml").string(), "<Page></Page>\n"));
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"pack", ui, members.string()}), 0);
    // The race script up to the quiz's launch, then A let go and pressed
    // again after every question has timed out.
    const int kLetGo = 3860, kFramesRun = 3960;
    std::ostringstream script;
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (!words.empty() && words[0][0] != '#' && std::stol(words[0]) < 3060) script << line << '\n';
    }
    script << kLetGo << " button 0\n" << kLetGo + 10 << " button 16\n";
    ASSERT_TRUE(qzk_test::writeFile(folder.file("script.txt"), script.str()));
    const std::string out = folder.file("host.txt");
    const int status = qzk_test::runHostProgram(
        {"--title", title.string(), "--profile-dir", folder.file("profiles"), "--frames", std::to_string(kFramesRun),
         "--input", folder.file("script.txt"), "--audio-log", folder.file("audio.txt")},
        out);
    const std::string output = qzk_test::readFile(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(kFramesRun) + " frames"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    for (const char* traced : {"launch quiz: the page has no \"staging_light_launch_light\"; that part stays still",
                               "launch quiz: the page has no \"circle1\"; that part stays still",
                               "launch quiz: the page has no \"time\"; that part stays still",
                               "launch quiz: no sprite \"ButtonTutorial\"; the A-button prompt is not shown"}) {
        const size_t at = output.find(traced);
        EXPECT_NE(at, std::string::npos) << traced << "\n" << output;
        if (at != std::string::npos) EXPECT_EQ(output.find(traced, at + 1), std::string::npos) << "twice: " << traced;
    }
    EXPECT_NE(output.find("launch quiz: no picture \""), std::string::npos) << output;
    // No answer was given (three time-outs log nothing); the quiz launched
    // the race: its activity closed and the race's begun.
    EXPECT_EQ(output.find("CorrectAnswer"), std::string::npos);
    EXPECT_EQ(output.find("WrongAnswer"), std::string::npos);
    const size_t quiz = output.find("ActivityStart activity: SLL");
    ASSERT_NE(quiz, std::string::npos) << output;
    const size_t exit = output.find("ActivityExit", quiz);
    ASSERT_NE(exit, std::string::npos);
    EXPECT_NE(output.find("ActivityStart", exit), std::string::npos) << "the race's activity";
    const std::string audio = qzk_test::readFile(folder.file("audio.txt"));
    EXPECT_NE(audio.find("Sound/engine_acc."), std::string::npos);
    EXPECT_EQ(audio.find("mediumboost"), std::string::npos);
}

}  // namespace
