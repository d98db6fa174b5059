// The desktop host plays the sample title with the race script: A on the
// main menu page's play button and on the four race set-up pages (quick
// race, the first kart, track 0, start), then A held and the arrows of the
// script's driver round the ring. Checked from outside: the host's output,
// the names it missed, the audio stand-in's log of what played and the PNG
// frames it saved. The menu music stops as the race starts; the race is
// set up and loaded; 7.0 s of ready stage later the player's kart
// accelerates (its engine cue); the road stays under the chase camera, the
// player's kart seen from behind just below the screen's middle; the
// third lap's finish leads back to the main menu page five seconds later.
#include <gtest/gtest.h>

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

namespace {

using qzk_test::Rgba;

const int kKartPageFrame = 900;  // the kart page, after A on the play mode page
const int kRaceFrames[] = {2000, 2500};  // the go stage: laps 1 and 2
const int kMenuFrame = 3250;             // the main menu page again
const int kFrames = 3300;

// One line of the audio log: TIME_US OP ID PATH RESULT.
struct AudioEvent {
    long long time = 0;
    std::string op;
    long id = 0;
    std::string cue;
    long result = 0;
};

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
                                            "--save-frame",  std::to_string(kRaceFrames[0]),
                                            "--save-frame",  std::to_string(kRaceFrames[1]),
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
    const std::vector<const AudioEvent*> selects = starts("ui_select");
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

TEST_F(SampleTitleRaceRun, ThePlayersKartAcceleratesAfterSevenSecondsOfReadyStage) {
    // The first driver's kart: its idle and accelerating engine start as the
    // go stage begins, with A held since the start's A; the ready stage's
    // 7.0 s run from the frame after that A (the launch, then the loading).
    const std::vector<const AudioEvent*> selects = starts("ui_select");
    ASSERT_EQ(selects.size(), 4u);
    const AudioEvent* engine = firstStart("kart02_engine_acc");
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(firstStart("kart02_engine_idle"), nullptr);
    const long long ready = engine->time - selects[3]->time;
    EXPECT_GE(ready, 7000000);
    EXPECT_LE(ready, 7000000 + 3 * 16667) << "three frames at most for the launch and the loading";
}

TEST_F(SampleTitleRaceRun, TheKartPageShowsItsName) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", kKartPageFrame);
    qzk_test::PngPicture page;
    ASSERT_TRUE(qzk_test::readPng(folder->file(name), page)) << name;
    // The placeholder's white name in the middle of a black screen.
    int white = 0;
    for (int x = 60; x < 260; ++x) {
        const Rgba p = page.pixel(x, 110);
        white += p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_GT(white, 10);
    EXPECT_EQ(page.pixel(5, 5), (Rgba{0, 0, 0, 255}));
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

// The kart texture's quarters: the body's blue sides and rear, its orange top.
bool near(const Rgba& p, int r, int g, int b) {
    return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12;
}
bool kartBlue(const Rgba& p) { return near(p, 32, 80, 192); }
bool kartOrange(const Rgba& p) { return near(p, 240, 128, 32); }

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

TEST_F(SampleTitleRaceRun, TheThirdLapLeadsBackToTheMainMenuPageAfterFiveSeconds) {
    // The second lap's call (the lap or the kart's place, one of the two at
    // random), the finish's cheer, then the menu's music again 5.0 s of
    // finish stage later (a frame or two for the return). The computer karts
    // race, so the player's kart need not win, and the winner's calls do not
    // always come.
    EXPECT_TRUE(firstStart("lap2") != nullptr || firstStart("h_RAN_IsIn_2") != nullptr);
    const std::vector<const AudioEvent*> cheers = starts("cheer");
    ASSERT_FALSE(cheers.empty());
    const AudioEvent* finish = cheers.back();
    const std::vector<const AudioEvent*> music = starts("QLM_MainMenu");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_GE(music[1]->time - finish->time, 5000000 - 2 * 16667);
    EXPECT_LE(music[1]->time - finish->time, 5000000 + 3 * 16667);
    // The main menu page: its play hint's red in the corner of the buttons.
    qzk_test::PngPicture menu;
    ASSERT_TRUE(readFrame(kMenuFrame, menu));
    const Rgba hint = menu.pixel(70, 200);
    EXPECT_NEAR(hint.r, 208, 4);
    EXPECT_NEAR(hint.g, 48, 4);
    EXPECT_NEAR(hint.b, 48, 4);
}

}  // namespace
