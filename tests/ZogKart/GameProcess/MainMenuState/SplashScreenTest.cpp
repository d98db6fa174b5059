// The opening sequence: what it plays and when (the audio stand-in's log),
// what it shows (pixels read back), and that nothing shortens it.
#include "Platform/Control/Clock.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashItems.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashScreen.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

// One frame of 68/4096 s in microseconds, and a second.
const double kFrameUs = 68.0 * 1e6 / 4096.0;
const double kSecondUs = 1e6;

class SplashTest : public MenuStateBench {
protected:
    // Builds the bench and enters the state for the first time in the run.
    void start(const BenchOptions& options = {}) {
        build(options);
        MainMenuState::FirstTime = true;
        enter();
    }
    XGUI::SplashScreen* splash() const {
        return static_cast<XGUI::SplashScreen*>(state->GetMenuScene(EMMS_SPLASH));
    }
    bool onMainMenu() const { return stack() == Names{"MainMenuScene"}; }
    // The gap between the starts of two cues, in microseconds.
    static double gap(const std::string& from, const std::string& to) {
        return static_cast<double>(startTime(to)) - static_cast<double>(startTime(from));
    }
    // Frames until the main menu page stands alone, with input fed every frame when asked.
    int framesToMainMenu(bool input) {
        int n = 0;
        while (!onMainMenu() && n < 5000) {
            if (input) {
                press(n % 3 == 0 ? 16 : n % 3 == 1 ? 32 : 256);
                touch(160, 120);
            }
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(SplashTest, PlaysItsItemsInOrderWithTheirTimesThenLeavesTheMainMenuPageAlone) {
    start();
    EXPECT_EQ(stack(), Names({"SplashScreen"}));
    ASSERT_TRUE(frameUntil([&] { return onMainMenu(); }));
    // Then the main menu page: its bubbles and its music.
    EXPECT_EQ(started(), Names({"amb_underwater_01", "passby_01", "passby_03", "cheer", "h_BN_QuorinzogsVarnethquill_3",
                                "amb_bubbles", "QLM_MainMenu"}));
    // Each logo: 4 s plus one frame, then the sound starts in the next frame.
    EXPECT_GE(gap("passby_01", "passby_03"), 4 * kSecondUs + kFrameUs);
    EXPECT_LE(gap("passby_01", "passby_03"), 4 * kSecondUs + 3 * kFrameUs);
    EXPECT_GE(gap("passby_03", "cheer"), 4 * kSecondUs + kFrameUs);
    EXPECT_LE(gap("passby_03", "cheer"), 4 * kSecondUs + 3 * kFrameUs);
    // The title fades in for 1 s before it is spoken.
    EXPECT_GE(gap("cheer", "h_BN_QuorinzogsVarnethquill_3"), kSecondUs);
    EXPECT_LE(gap("cheer", "h_BN_QuorinzogsVarnethquill_3"), kSecondUs + 3 * kFrameUs);
    // The voice (1 s), then 1 s of fade-out.
    const double end = static_cast<double>(Platform::Clock::nowMicroseconds());
    const double voice = static_cast<double>(startTime("h_BN_QuorinzogsVarnethquill_3"));
    EXPECT_GE(end - voice, 2 * kSecondUs);
    EXPECT_LE(end - voice, 2 * kSecondUs + 10 * kFrameUs);
    // Leaving the stack stopped the ambience at once.
    EXPECT_FALSE(cuePlaying("amb_underwater_01"));
    EXPECT_TRUE(splash()->GetItems().empty());
}

TEST_F(SplashTest, TheAmbiencePlaysUntilTheSplashLeaves) {
    start();
    frames(60 * 8);
    EXPECT_TRUE(cuePlaying("amb_underwater_01"));
    EXPECT_EQ(startCount("amb_underwater_01"), 1);
}

TEST_F(SplashTest, InputNeitherSkipsNorShortensIt) {
    start();
    const int quiet = framesToMainMenu(false);
    state->ExitState();
    MainMenuState::FirstTime = true;
    Platform::Audio::clearLog();
    enter();
    const int busy = framesToMainMenu(true);
    EXPECT_GT(quiet, 60 * 10);
    EXPECT_EQ(busy, quiet);
}

TEST_F(SplashTest, ALongStepEndsAPictureInTheFrameAfterItsTimeWasReached) {
    start();
    ASSERT_EQ(splash()->GetCurrent(), 1u);  // the first sound played on entry
    frame(3 * 4096);
    EXPECT_EQ(splash()->GetCurrent(), 1u);
    frame(3 * 4096);  // the time reaches 4 s in this frame, limited there
    EXPECT_EQ(splash()->GetCurrent(), 1u);
    EXPECT_FLOAT_EQ(static_cast<SplashImage*>(splash()->GetItems()[1])->GetTime(), 4.0f);
    frame();
    EXPECT_EQ(splash()->GetCurrent(), 2u);
    EXPECT_EQ(startCount("passby_03"), 0);
    frame();
    EXPECT_EQ(startCount("passby_03"), 1);
}

TEST_F(SplashTest, AStepOfMoreThanFourSecondsStillShowsThePictureForOneMoreFrame) {
    start();
    frame(5 * 4096);
    EXPECT_EQ(splash()->GetCurrent(), 1u);
    frame();
    EXPECT_EQ(splash()->GetCurrent(), 2u);
}

TEST_F(SplashTest, ATitleVoiceThatNeverEndsIsCutAfterThirtySeconds) {
    BenchOptions options;
    options.titleVoice = 40.0;
    start(options);
    ASSERT_TRUE(frameUntil([&] { return onMainMenu(); }, 60 * 60));
    const double end = static_cast<double>(Platform::Clock::nowMicroseconds());
    const double voice = static_cast<double>(startTime("h_BN_QuorinzogsVarnethquill_3"));
    EXPECT_GE(end - voice, 31 * kSecondUs);
    EXPECT_LE(end - voice, 31 * kSecondUs + 10 * kFrameUs);
    EXPECT_FALSE(cuePlaying("h_BN_QuorinzogsVarnethquill_3"));
}

// The screen's centre after the state has drawn.
Rgba centre(MainMenuState& state) {
    qzk_test::clearScreen(Rgba{10, 200, 10, 255});
    state.Render();
    return qzk_test::readPixel(160, 120);
}

void expectGrey(Rgba c, int level, const char* when) {
    EXPECT_NEAR(c.r, level, 3) << when;
    EXPECT_NEAR(c.g, level, 3) << when;
    EXPECT_NEAR(c.b, level, 3) << when;
}

TEST_F(SplashTest, APictureFadesInFromBlackStaysAndFadesOut) {
    start();
    // 0.5 s into the first logo: the white picture at half opacity over black.
    frame(2048);
    expectGrey(centre(*state), 128, "at 0.5 s");
    frame(4096 + 2048);
    expectGrey(centre(*state), 255, "at 2 s");
    frame(4096 + 3072);  // 3.75 s
    expectGrey(centre(*state), 64, "at 3.75 s");
    // The whole screen is the picture: the corners too.
    qzk_test::clearScreen(Rgba{10, 200, 10, 255});
    state->Render();
    expectGrey(qzk_test::readPixel(0, 0), 64, "top left");
    expectGrey(qzk_test::readPixel(319, 239), 64, "bottom right");
}

TEST_F(SplashTest, TheTitleShowsItsPictureWhileSpeaking) {
    start();
    ASSERT_TRUE(frameUntil([&] { return startCount("h_BN_QuorinzogsVarnethquill_3") == 1; }));
    frame();
    EXPECT_EQ(centre(*state), kTitleColour);
}

TEST_F(SplashTest, MissingPicturesDrawBlackForTheirFullTime) {
    BenchOptions options;
    options.splashPictures = false;
    start(options);
    frame(2 * 4096);
    EXPECT_EQ(centre(*state), (Rgba{0, 0, 0, 255}));
    ASSERT_TRUE(frameUntil([&] { return onMainMenu(); }));
    EXPECT_GE(gap("passby_01", "passby_03"), 4 * kSecondUs + kFrameUs);
    EXPECT_GE(gap("passby_03", "cheer"), 4 * kSecondUs + kFrameUs);
}

TEST_F(SplashTest, MissingCuesPlayNothingAndTheSequenceGoesOn) {
    BenchOptions options;
    options.missingCues = {"passby_01", "passby_03", "cheer", "amb_underwater_01", "h_BN_QuorinzogsVarnethquill_3"};
    start(options);
    const int n = framesToMainMenu(false);
    EXPECT_TRUE(onMainMenu());
    EXPECT_EQ(started(), Names({"amb_bubbles", "QLM_MainMenu"}));
    // Two logos and the title's fades, 10 s, and a frame or two per item.
    const double tenSeconds = 10 * kSecondUs / kFrameUs;
    EXPECT_GE(n, tenSeconds);
    EXPECT_LE(n, tenSeconds + 14);
}

}  // namespace
}  // namespace menu_test
