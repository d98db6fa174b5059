// The early quick-race pages on the menu bench, pushed directly: the start
// page's "start" opens kart selection in the quick-race mode, the pause
// page launches the race on yes and closes on no.
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/QuickRaceStartMenu.h"
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

class QuickRacePagesTest : public FrontEndBench {
protected:
    void SetUp() override {
        FrontEndBench::SetUp();
        start();
    }
    XGUI::KartSelectScreen* kart() const { return page<XGUI::KartSelectScreen>(EMMS_KART_SELECT); }
    void tap(int x, int y) {
        touch(x, y);
        frame();
        release(x, y);
        frame();
    }
};

TEST_F(QuickRacePagesTest, StartOpensKartSelectionInTheQuickRaceModeWithUiSelectTwice) {
    open(EMMS_QUICK_RACE_START);
    kart()->SetEnterMode(EKSM_TOURNAMENT);
    ASSERT_EQ(focused(), "start");
    key(kA);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "QuickRaceStartMenu", "KartSelectScreen"}));
    EXPECT_EQ(kart()->GetEnterMode(), EKSM_QUICK_RACE);
    EXPECT_EQ(sounds(), (Names{"ui_select", "ui_select"}));
}

TEST_F(QuickRacePagesTest, AOnAnotherControlDoesNothingAndBLeaves) {
    open(EMMS_QUICK_RACE_START);
    key(kRight);
    ASSERT_EQ(focused(), "other");
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "QuickRaceStartMenu"}));
    EXPECT_EQ(sounds(), Names{});
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    // Back on the main menu page its focused button's hint is spoken again.
    EXPECT_EQ(sounds(), (Names{"ui_cancel", "h_BN_Play_3"}));
}

TEST_F(QuickRacePagesTest, ThePausePageOpensOverTheStartPage) {
    open(EMMS_QUICK_RACE_START);
    page<XGUI::QuickRaceStartMenu>(EMMS_QUICK_RACE_START)->OnPause();
    frame();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "QuickRaceStartMenu", "QuickRacePauseMenu"}));
}

TEST_F(QuickRacePagesTest, AOnNoClosesThePauseWithUiCancel) {
    open(EMMS_QUICK_RACE_PAUSE);
    key(kRight);
    ASSERT_EQ(focused(), "btn_no");
    EXPECT_EQ(sounds(), Names{"ui_move_1"});
    Platform::Audio::clearLog();
    key(kRight);  // no neighbour on the right of "btn_no"
    EXPECT_EQ(sounds(), Names{});
    key(kA);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(sounds(), (Names{"ui_cancel", "h_BN_Play_3"}));
    EXPECT_EQ(manager.GetPendingState(), nullptr);
}

TEST_F(QuickRacePagesTest, AOnYesLaunchesTheMainGameStateWithUiSelect) {
    open(EMMS_QUICK_RACE_PAUSE);
    key(kLeft);  // no neighbour on the left of "btn_yes"
    EXPECT_EQ(sounds(), Names{});
    key(kA);
    EXPECT_EQ(manager.GetPendingState(), game.get());
    EXPECT_EQ(sounds(), Names{"ui_select"});
}

// The first touch moves the focus, letting go on the focused button clicks it.
TEST_F(QuickRacePagesTest, ClickingYesOrNoActsAsA) {
    open(EMMS_QUICK_RACE_PAUSE);
    tap(kNoX + 10, kYesNoY + 10);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "QuickRacePauseMenu"}));
    tap(kNoX + 10, kYesNoY + 10);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
    open(EMMS_QUICK_RACE_PAUSE);
    tap(kYesX + 10, kYesNoY + 10);
    EXPECT_EQ(manager.GetPendingState(), game.get());
}

}  // namespace
}  // namespace menu_test
