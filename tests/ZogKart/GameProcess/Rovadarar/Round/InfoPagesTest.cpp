// The garage state's pages that the rounds never push, pushed: the
// introduction (skipped by A or its skip button), the time's-up page, the
// bonus round announcement and the bonus round result page.
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararInfoPages.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararIntriductionMenu.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

using Names = std::vector<std::string>;

std::string infoPage() {
    return "<Page><Label Name=\"content\" Id=\"0\" x=\"20\" y=\"40\" Width=\"280\" Height=\"120\" Content=\"\"/>"
           "<ImageButton Name=\"btn_ok\" Id=\"1\" x=\"130\" y=\"180\" Width=\"60\" Height=\"30\" Content=\"OK\" "
           "NormalBackground=\"\" FocusBackground=\"\" SelectedBackground=\"\"/></Page>";
}

class InfoPagesTest : public RoundBench {
protected:
    void buildWithPages() {
        ui->page("menu_hint_info_menu.xml", infoPage());
        ui->page("meu_bonusroundinfo.xml", infoPage());
        ui->page("menu_clameshell_instruction.xml",
                 "<Page><ImageButton Name=\"btn_skip\" Id=\"0\" x=\"240\" y=\"200\" Width=\"60\" Height=\"30\" "
                 "Content=\"\" NormalBackground=\"\" FocusBackground=\"\" SelectedBackground=\"\"/>"
                 "<Label Name=\"title\" Id=\"1\" x=\"20\" y=\"20\" Width=\"200\" Height=\"30\" Content=\"\"/></Page>");
        build();
        enter();
    }
    XGUI::MenuInfoMationMenu* pushed(EROVADARARSCENE id) {
        garage.PushScene(id, RA_NONE, nullptr, nullptr);
        frame();
        return static_cast<XGUI::MenuInfoMationMenu*>(garage.GetScene(id));
    }
};

TEST_F(InfoPagesTest, TheTimesUpPageBuzzesShowsNoOKAndClosesOnA) {
    buildWithPages();
    Platform::Audio::clearLog();
    XGUI::MenuInfoMationMenu* page = pushed(ERS_TIMES_UP);
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "RovaDararMainGameTimesUpMenu"}));
    EXPECT_EQ(startedCount(kBuzzerSound), 1);
    EXPECT_EQ(page->GetContent()->GetText(), "Time's Up!\\ \\ Try to fix the tire next time.");
    EXPECT_FALSE(page->GetOKButton()->isVisible());
    press(16);
    frame();
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
}

TEST_F(InfoPagesTest, TheAnnouncementOpensTheBonusRound) {
    buildWithPages();
    Platform::Audio::clearLog();
    XGUI::MenuInfoMationMenu* page = pushed(ERS_BONUS_INFO);
    EXPECT_EQ(page->GetContent()->GetText(), "Bonus Round!");
    EXPECT_FALSE(page->GetOKButton()->isVisible());
    frames(10);
    EXPECT_EQ(cueCount("PET1056"), 1);
    EXPECT_EQ(cueCount("ui_startgarage"), 1);
    press(16);
    frame();
    const Names names = stack();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "RovadararGadget");
    EXPECT_EQ(names[1], "RovadararBonusScene");
}

// The result page ignores A and touches for its first 2.0 s; then its OK
// leaves the garage state through the bonus round page (entry 1: the main
// menu).
TEST_F(InfoPagesTest, TheResultPageIsDeafForTwoSecondsThenLeaves) {
    RecordingFrontEnd frontEnd;
    buildWithPages();
    static_cast<BonusRoundEndMenu*>(garage.GetScene(ERS_BONUS_END))->SetCANum(4);
    Platform::Audio::clearLog();
    auto* page = static_cast<BonusRoundEndMenu*>(pushed(ERS_BONUS_END));
    EXPECT_EQ(page->GetContent()->GetText(), "Time's Up!\\ \\ 4 lug nuts tightend!");
    EXPECT_EQ(startedCount(kBuzzerSound), 1);
    frames(119);  // 120 updates: 8160 raw
    press(16);
    garage.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, 100, 100});
    frame();
    EXPECT_EQ(stack(), (Names{"RovadararGadget", "BonusRoundEndMenu"}));
    EXPECT_TRUE(frontEnd.returns.empty());
    EXPECT_GE(page->GetLockTime().raw(), BonusRoundEndMenu::FORBID_HIT_TIME) << "121 updates";
    press(16);
    frame();
    EXPECT_EQ(stack(), Names{"RovadararGadget"});
    EXPECT_EQ(frontEnd.returns, std::vector<int32_t>{0});
}

// Nothing in the game builds the introduction: pushed on its own, the A key
// or a press on its skip button pushes the round page once with
// "ui_select"; a press elsewhere does nothing.
TEST_F(InfoPagesTest, TheIntroductionIsSkippedByAOrItsSkipButton) {
    buildWithPages();
    garage.PopScene(nullptr);
    frame();
    XGUI::RovaDararIntriductionMenu intro(&garage);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        garage.PushScene(&intro, RA_NONE, 0, nullptr, nullptr);
        frames(3);
        ASSERT_EQ(stack(), Names{"RovaDararIntriductionMenu"});
        EXPECT_NE(intro.GetBubbles(), nullptr);
        Platform::Audio::clearLog();
        if (way == 0) press(16);
        else
            intro.EventHandler(XGUI::kUIEventPressed, intro.GetDialog()->GetControl(way == 1 ? "btn_skip" : "title"),
                               nullptr);
        frame();
        if (way == 2) {
            EXPECT_EQ(stack(), Names{"RovaDararIntriductionMenu"});
            EXPECT_EQ(cueCount("ui_select"), 0);
        } else {
            EXPECT_EQ(stack(), (Names{"RovaDararIntriductionMenu", "RovadararGadget"}));
            EXPECT_EQ(cueCount("ui_select"), 1);
            garage.PopScene(nullptr);
            frame();
        }
        garage.PopScene(nullptr);
        frame();
        EXPECT_TRUE(stack().empty());
    }
}

}  // namespace
}  // namespace round_test
