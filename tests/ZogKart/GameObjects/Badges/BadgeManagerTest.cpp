// The "Badge Earned!" popup and its queue, on real popup pages packed with
// the archive tool and drawn in a real GL context: the text and font of the
// instruction label read back, the page without that label, the end of "in",
// one showing per issued badge, a restart by a badge issued while showing,
// and the step cap seen through the length of a showing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/Badges/BadgeMenu.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace {

using qzk_test::Rgba;
using qzk_test::pixelAt;
using qzk_test::screenShot;

using qzk_test::kBlack;
constexpr Rgba kPanel{128, 128, 128, 255};
// Glyph 'B' (index 1) below its white top row: the font with shift s draws
// it in palette colour (1 + s) % 7, so font 0 green and font 1 blue.
constexpr Rgba kFont0B{0, 255, 0, 255};
constexpr Rgba kFont1B{0, 0, 255, 255};

// "in" lasts 0.5 s on both controls; "loop" 1 s.
const std::string kAnimations =
    R"(AnimSetNum="2">
  <AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="0.5" Opacity="1"/></AnimationSet>
  <AnimationSet Name="loop" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="1" Opacity="1"/></AnimationSet>)";
const std::string kPanelImage =
    R"(<Image Name="panel" Id="0" x="40" y="60" Width="240" Height="120" NormalBackground="panel" )" + kAnimations +
    "</Image>";
// The label starts in font 0 with a text of its own.
const std::string kInstructionLabel =
    R"(<Label Name="Instruction" Id="1" x="60" y="100" Width="200" Height="40" NormalColor="FFFFFFFF" Content="BB" )" +
    kAnimations + "</Label>";

bool contains(const std::vector<Rgba>& px, Rgba c) {
    for (const Rgba& p : px)
        if (p.r == c.r && p.g == c.g && p.b == c.b) return true;
    return false;
}

class BadgePopupTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Made by the popup's pictures, its fonts and their drawing.
        life.clearAtEnd<GLTextureManager>();
        life.clearAtEnd<AnimatedModel2DRender>();
        life.clearAtEnd<XFontManager>();
        for (int r = 0; r < 2; ++r) {
            const fontfix::Font f = fontfix::numberedFont(r);
            files.push_back("f" + std::to_string(r) + ".bin");
            pages.push_back("p" + std::to_string(r));
            ui.put(files.back(), fontfix::binFile(f));
            ui.put(pages.back() + ".tga", fontfix::pageFile(f));
        }
        for (int r = 0; r < 2; ++r) table.push_back(FontInitParam{"n", files[r].c_str(), pages[r].c_str()});
        ui.picture("panel", picfix::solidTga(8, 8, kPanel));
    }
    void TearDown() override {
        life.stopAll();
        ui.close();
    }
    // Packs the popup page with the given controls and starts the fonts.
    void popupPage(const std::string& controls) {
        ui.page(BadgeMenu::kPageName, "<Page>" + controls + "</Page>");
        ui.pack();
        qzk_test::captureStdout([&] { XFontManager::instance()->initialize(ui.archive, table.data(), 2); });
    }
    // The pixels of the instruction label's box.
    static std::vector<Rgba> labelBox(const std::vector<Rgba>& px) {
        std::vector<Rgba> box;
        for (int y = 100; y < 140; ++y)
            for (int x = 60; x < 260; ++x) box.push_back(pixelAt(px, x, y));
        return box;
    }
    static void expectColour(Rgba got, Rgba want, const std::string& what) {
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << what << ": " << got << ", want " << want;
    }

    pagefix::UIArchiveFixture ui;
    qzk_test::Services life;
    std::vector<std::string> files, pages;
    std::vector<FontInitParam> table;
};

TEST_F(BadgePopupTest, EnteringWritesBadgeEarnedInFontOneAndFinishesWithIn) {
    popupPage(kPanelImage + kInstructionLabel);
    BadgeMenu menu(BADGE_COINS1000);
    menu.LoadResource();
    ASSERT_NE(menu.GetDialog(), nullptr);
    EXPECT_EQ(menu.GetPageFile(), "menu_badges_popup.xml");
    auto* label = dynamic_cast<XGUI::UIStatic*>(menu.GetDialog()->GetControl("Instruction"));
    ASSERT_NE(label, nullptr);
    // As loaded: the page's own text in font 0.
    std::vector<Rgba> before = screenShot([&] { menu.Render(); });
    EXPECT_TRUE(contains(labelBox(before), kFont0B));
    EXPECT_FALSE(contains(labelBox(before), kFont1B));

    RDataStreamShell none;
    menu.EnterScene(none);
    EXPECT_EQ(label->GetText(), "Badge Earned!");
    EXPECT_EQ(label->getFontId(), 1u);
    EXPECT_FALSE(menu.IsFinish());
    EXPECT_TRUE(menu.GetDialog()->IsActive("in"));
    menu.Update(Fixed(0.3f));
    EXPECT_FALSE(menu.IsFinish());
    std::vector<Rgba> shown = screenShot([&] { menu.Render(); });
    expectColour(pixelAt(shown, 45, 65), kPanel, "panel");
    expectColour(pixelAt(shown, 20, 20), kBlack, "outside the page");
    EXPECT_TRUE(contains(labelBox(shown), kFont1B));
    EXPECT_FALSE(contains(labelBox(shown), kFont0B));
    menu.Update(Fixed(0.3f));
    EXPECT_TRUE(menu.IsFinish());
    EXPECT_TRUE(menu.GetDialog()->IsActive("loop"));

    // Leaving keeps the page; entering again starts "in" afresh.
    menu.ExitScene();
    ASSERT_NE(menu.GetDialog(), nullptr);
    menu.EnterScene(none);
    EXPECT_FALSE(menu.IsFinish());
    EXPECT_TRUE(menu.GetDialog()->IsActive("in"));
    menu.Update(Fixed(0.3f));
    EXPECT_FALSE(menu.IsFinish());
    menu.ReleaseResource();
    EXPECT_EQ(menu.GetDialog(), nullptr);
}

TEST_F(BadgePopupTest, APageWithoutTheInstructionLabelStillShows) {
    popupPage(kPanelImage);
    BadgeMenu menu(BADGE_FINISHED_CUP1);
    menu.LoadResource();
    ASSERT_NE(menu.GetDialog(), nullptr);
    RDataStreamShell none;
    menu.EnterScene(none);
    menu.Update(Fixed(0.3f));
    EXPECT_FALSE(menu.IsFinish());
    std::vector<Rgba> shown = screenShot([&] { menu.Render(); });
    expectColour(pixelAt(shown, 45, 65), kPanel, "panel");
    expectColour(pixelAt(shown, 100, 110), kPanel, "where the label would be");
    menu.Update(Fixed(0.3f));
    EXPECT_TRUE(menu.IsFinish());
}

TEST_F(BadgePopupTest, APageWithoutInFinishesAtTheFirstUpdate) {
    popupPage(R"(<Image Name="panel" Id="0" x="40" y="60" Width="240" Height="120" NormalBackground="panel"/>)");
    BadgeMenu menu(BADGE_FINISHED_CUP1);
    menu.LoadResource();
    RDataStreamShell none;
    menu.EnterScene(none);
    EXPECT_FALSE(menu.IsFinish());
    menu.Update(Fixed::fromRaw(1));
    EXPECT_TRUE(menu.IsFinish());
}

// The number of manager updates of step `step` until the queue is empty
// (at most `limit`).
int updatesUntilEmpty(BadgeManager& m, fx32 step, int limit = 200) {
    int n = 0;
    while (!m.GetBageMenuList().empty() && n < limit) {
        m.update(Fixed::fromRaw(step));
        ++n;
    }
    return n;
}

TEST_F(BadgePopupTest, HalfSecondStepsReachThePopupCapped) {
    popupPage(kPanelImage + kInstructionLabel);
    BadgeManager manager;
    manager.addBadge(BADGE_COINS1000);
    ASSERT_EQ(manager.GetBageMenuList().size(), 1u);
    BadgeMenu* popup = manager.GetBageMenuList().front();
    // "in" (0.5 s = 2048) takes ceil(2048 / 137) = 15 capped steps; the
    // update after them takes the popup off the queue.
    for (int i = 0; i < 14; ++i) manager.update(Fixed::fromRaw(2048));
    EXPECT_FALSE(popup->IsFinish());
    manager.update(Fixed::fromRaw(2048));
    EXPECT_TRUE(popup->IsFinish());
    EXPECT_EQ(manager.GetBageMenuList().size(), 1u);
    manager.update(Fixed::fromRaw(2048));
    EXPECT_TRUE(manager.GetBageMenuList().empty());
    // Steps below the cap pass unchanged: 21 steps of 100 end "in".
    manager.addBadge(BADGE_COINS1000);
    EXPECT_EQ(updatesUntilEmpty(manager, 100), 22);
}

TEST_F(BadgePopupTest, EachBadgeShowsThePopupOnceAndALateOneRestartsIt) {
    popupPage(kPanelImage + kInstructionLabel);
    BadgeManager manager;
    // Two badges in one frame: two whole showings of 16 updates in a row.
    manager.addBadge(BADGE_GOLD_CUP1);
    manager.addBadge(BADGE_GOLD_CUP2);
    EXPECT_EQ(manager.GetBageMenuList().size(), 2u);
    for (int i = 0; i < 16; ++i) manager.update(Fixed::fromRaw(137));
    ASSERT_EQ(manager.GetBageMenuList().size(), 1u);
    EXPECT_EQ(updatesUntilEmpty(manager, 137), 16);

    // A badge issued 10 updates into a showing restarts "in": 16 more
    // updates for the restarted showing and 16 for its own.
    manager.addBadge(BADGE_GOLD_CUP3);
    for (int i = 0; i < 10; ++i) manager.update(Fixed::fromRaw(137));
    manager.addBadge(BADGE_GOLD_CUP4);
    EXPECT_EQ(updatesUntilEmpty(manager, 137), 32);
}

TEST_F(BadgePopupTest, OnlyAQueuedPopupIsDrawn) {
    popupPage(kPanelImage + kInstructionLabel);
    BadgeManager manager;
    std::vector<Rgba> idle = screenShot([&] { manager.render(); });
    expectColour(pixelAt(idle, 45, 65), kBlack, "nothing queued");
    manager.addBadge(BADGE_USED_MICROMOD);
    manager.update(Fixed::fromRaw(137));
    std::vector<Rgba> shown = screenShot([&] { manager.render(); });
    expectColour(pixelAt(shown, 45, 65), kPanel, "popup");
    EXPECT_TRUE(contains(labelBox(shown), kFont1B));
}

TEST(BadgeNumberTest, AchievementNumbersSkipTheUnusedOnes) {
    const int expect[][2] = {{0, 0}, {3, 3}, {4, 5}, {7, 8}, {8, 10}, {26, 28}, {35, 37}, {36, 49}};
    for (const auto& e : expect) EXPECT_EQ(badgeAchievementNumber(static_cast<BadgeID>(e[0])), e[1]) << e[0];
}

}  // namespace
