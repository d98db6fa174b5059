// The cup's winner page on the sample title: the winner's title, trophy and
// driver by standing, the two stars (the second started by the first's
// event 3, white for the second place, read back), the announcer, the
// all-gold closing cues at any standing, and OK once per visit.
#include <string>

#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceEndPageKit.h"

namespace {

using racefix::kFrame;
using Winner = XGUI::TournamentWinnerScreen;

class WinnerPageTest : public racefix::RaceEndPageTest {
protected:
    void SetUp() override {
        RaceEndPageTest::SetUp();
        FrontEndReturn::Register(&exits);
    }
    void TearDown() override {
        FrontEndReturn::Withdraw(&exits);
        RaceEndPageTest::TearDown();
    }
    Winner& page() const { return *static_cast<Winner*>(state->GetStaticScene(EMGS_TOURNAMENT_WINNER)); }
    std::string picture(const char* name) const {
        auto* image = dynamic_cast<XGUI::UIImage*>(control(page().GetDialog(), name));
        return image != nullptr ? image->GetImageData().path() : "<none>";
    }
    void open(int rank, int driver, int cup) {
        page().SetRank(rank);
        page().SetPlayerType(driver);
        page().SetCup(cup);
        qzk_test::captureStdout([] { AudioDevice::sInstance()->stopAllSequence(); });
        Platform::Audio::clearLog();
        enterPage(page());
    }
    void leave() {
        qzk_test::captureStdout([&] { page().ExitScene(); });
    }
    // The star's colour at its place while it plays (0.4 s in: the largest
    // frame, a yellow disc).
    qzk_test::Rgba starPixel() {
        pageSteps(page(), 24);
        EXPECT_TRUE(page().GetStar(0).sprite->isPlaying());
        const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([this] { page().Render(); });
        return qzk_test::pixelAt(shot, 70, 160);
    }
    racefix::CountingFrontEnd exits;
};

// The cup winner: the title shown, the gold trophy, the driver's picture,
// and the announcer: "And", the cup's name, "the winner is", the driver.
TEST_F(WinnerPageTest, TheCupWinnerIsNamedWithTheCupAndTheGoldTrophy) {
    open(0, 2, 1);
    EXPECT_TRUE(control(page().GetDialog(), "text")->isVisible());
    EXPECT_EQ(picture("cup"), "UITexture/gamejb1");
    EXPECT_EQ(picture("bg"), "UITextureOutOfPage/jb/tellowarp");
    pageSteps(page(), 600);
    const std::vector<std::string> cues = started();
    const char* order[4] = {"h_RAN_And_1", "h_RAN_StarfishCup_1", "h_RAN_WinnerIs_2", "h_RAN_Tellowarp_1"};
    EXPECT_GE(indexOf(cues, order[0]), 0);
    for (int i = 0; i < 3; ++i) EXPECT_LT(indexOf(cues, order[i]), indexOf(cues, order[i + 1])) << order[i];
    EXPECT_EQ(indexOf(cues, "fireworks"), -1);
    leave();
}

// Second place: no title, the second trophy, no announcer; the stars drawn
// white (GL_ADD with white) where the first place's are yellow.
TEST_F(WinnerPageTest, TheSecondPlaceHasWhiteStarsAndNoAnnouncer) {
    open(0, 5, 0);
    const qzk_test::Rgba gold = starPixel();
    EXPECT_EQ(gold.r, 0xff);
    EXPECT_LT(gold.b, 0x60);
    leave();
    open(1, 5, 0);
    EXPECT_FALSE(control(page().GetDialog(), "text")->isVisible());
    EXPECT_EQ(picture("cup"), "UITextureOutOfPage/jb/gamejb2");
    EXPECT_EQ(picture("bg"), "UITexture/quorinzog");
    EXPECT_EQ(starPixel(), (qzk_test::Rgba{255, 255, 255, 255}));
    pageSteps(page(), 300);
    EXPECT_TRUE(started().empty());
    leave();
    // Third place: the third trophy, stars in their own colour.
    open(2, 5, 0);
    EXPECT_EQ(picture("cup"), "UITextureOutOfPage/jb/gamejb3");
    EXPECT_NE(starPixel(), (qzk_test::Rgba{255, 255, 255, 255}));
    leave();
}

// With every gold held the closing cheer and fireworks follow at any
// standing, also without the announcer.
TEST_F(WinnerPageTest, AllGoldAddsTheClosingCuesAtAnyStanding) {
    page().SetAllGold();
    open(2, 0, 3);
    pageSteps(page(), 600);
    const std::vector<std::string> cues = started();
    EXPECT_EQ(indexOf(cues, "h_RAN_And_1"), -1);
    const int closing = indexOf(cues, "h_RAN_AndBcsYHvErndGldAllFvCps_5");
    EXPECT_GE(closing, 0);
    EXPECT_LT(closing, indexOf(cues, "h_SX_StadiumCrwdChrsFrTpThrRcr_6"));
    EXPECT_LT(indexOf(cues, "h_SX_StadiumCrwdChrsFrTpThrRcr_6"), indexOf(cues, "fireworks"));
    leave();
}

// The second star waits until the first reaches its key frame with event 3
// (0.4 s of its 0.8 s), then starts.
TEST_F(WinnerPageTest, TheSecondStarStartsOnTheFirstStarsEventThree) {
    open(1, 4, 2);
    EXPECT_TRUE(page().GetStar(0).sprite->isPlaying());
    pageSteps(page(), 20);  // 0.33 s
    EXPECT_FALSE(page().GetStar(1).sprite->isPlaying());
    pageSteps(page(), 8);  // past 0.4 s
    EXPECT_TRUE(page().GetStar(1).sprite->isPlaying());
    leave();
}

// OK at once, by A and "btn_ok" in one frame: the main menu once.
TEST_F(WinnerPageTest, OkLeavesForTheMainMenuOncePerVisit) {
    open(0, 1, 0);
    qzk_test::captureStdout([&] {
        page().InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0});
        page().EventHandler(XGUI::kUIEventPressed, control(page().GetDialog(), "btn_ok"), nullptr);
        page().InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0});
    });
    EXPECT_EQ(exits.scenes, std::vector<int32_t>{0});
    leave();
}

}  // namespace
