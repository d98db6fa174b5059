// The rising bubble: its path in virtual time against a double-precision
// reference, the strict ten-second wait, the cue in the audio log, the
// random start column, and its sprite by readback.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <memory>
#include <utility>

#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIDialog.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuBench.h"

using qzk_test::Rgba;
using qzk_test::drawnSpan;

namespace {

using qzk_test::kBlack;
// One colour both fills the sprite and is what readback expects at its pixels.
const Rgba kBubbleBlue{40, 120, 250, 255};

// withSprite must run before a bubble is built, because construction loads the sprite. step
// advances the bench clock by dt and then updates the bubble by the same raw amount, so cues in
// the audio log keep pace with the bubble.
class BubbleTest : public menu_test::MenuBench {
protected:
    void withSprite() {
        putSprite("BubbleAni", {16, 16, {kBubbleBlue}});
        openArchive();
    }
    void step(BubbleAnimation& b, fx32 dt) {
        tick(dt);
        b.Update(Fixed::fromRaw(dt));
    }
};

// The rule in double precision: pixels risen per step of dt seconds.
double risePerStep(fx32 dt) { return 350.0 * (dt / 4096.0); }

}  // namespace

TEST_F(BubbleTest, RisesFromBelowThenWaitsOutOfSightAndRestartsWithItsCue) {
    withSprite();
    Math3D::Random_Seed(7);
    BubbleAnimation bubble;
    ASSERT_TRUE(bubble.spriteLoaded());
    bubble.StartAnimation();
    tick(0);
    EXPECT_EQ(bubble.y().raw(), 390 * 4096);
    EXPECT_EQ(startedCount(menu_test::kBubbles), 1);

    // Reference: the first step count at which y lies above -150.
    const fx32 dt = 68;
    int expectedSteps = 0;
    // From 390 down to -150 at 5.81 a step: y stays at or above -150 for step counts 0 to 92, that
    // is 93 values, since 540 / 5.81 is about 92.9.
    for (double y = 390.0; y >= -150.0; y -= risePerStep(dt)) ++expectedSteps;
    ASSERT_EQ(expectedSteps, 93);
    int steps = 0;
    while (!bubble.IsFinish() && steps < 1000) {
        const double before = bubble.y().raw() / 4096.0;
        step(bubble, dt);
        ++steps;
        // Each step's rise matches the double reference within half a raw unit.
        EXPECT_NEAR(before - bubble.y().raw() / 4096.0, risePerStep(dt), 0.5 / 4096);
    }
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(bubble.waited().raw(), 0) << "the wait counts only once the bubble is gone";

    // Waiting: the restart comes in the first update whose waited time is
    // above 10 s.
    int waits = 0;
    while (bubble.y().raw() != 390 * 4096 && waits < 2000) {
        step(bubble, dt);
        ++waits;
    }
    // 10 x 4096 / 68 is 602.35; after 602 steps the wait is 40936, still under 40960, and step 603
    // reaches 41004, so 603 waits.
    const int expectedWaits = static_cast<int>(std::floor(10.0 * 4096 / dt)) + 1;
    EXPECT_EQ(waits, expectedWaits);
    tick(0);
    EXPECT_EQ(startedCount(menu_test::kBubbles), 2);
    EXPECT_EQ(bubble.waited().raw(), 0);
    EXPECT_FALSE(bubble.IsFinish());
}

TEST_F(BubbleTest, AWaitOfExactlyTenSecondsDoesNotRestart) {
    withSprite();
    BubbleAnimation bubble;
    bubble.StartAnimation();
    // Whole-second steps: 390 -> 40 -> -310, gone after two.
    step(bubble, 4096);
    EXPECT_EQ(bubble.y().raw(), 40 * 4096);
    step(bubble, 4096);
    ASSERT_TRUE(bubble.IsFinish());
    // With whole-second steps the wait reaches exactly 40960 on the tenth step and the bubble
    // stays finished, since a restart needs strictly more than 10 s; the eleventh step restarts
    // it.
    for (int s = 1; s <= 10; ++s) {
        step(bubble, 4096);
        EXPECT_EQ(bubble.waited().raw(), s * 4096);
        EXPECT_TRUE(bubble.IsFinish()) << "still waiting after " << s << " s";
    }
    EXPECT_EQ(startedCount(menu_test::kBubbles), 1);
    step(bubble, 4096);
    EXPECT_FALSE(bubble.IsFinish());
    EXPECT_EQ(bubble.y().raw(), 390 * 4096);
    EXPECT_EQ(startedCount(menu_test::kBubbles), 2);
}

TEST_F(BubbleTest, EachDecorationDrawsItsOwnStartColumn) {
    withSprite();
    Math3D::Random_Seed(12345);
    // Two draws are taken, then the seed is reset, so the two StartAnimation calls see the same
    // values in the same order and each bubble's column must equal its draw.
    const int first = Math3D::Random_Int(50, 270);
    const int second = Math3D::Random_Int(50, 270);
    ASSERT_NE(first, second) << "pick a seed whose two draws differ";
    Math3D::Random_Seed(12345);
    BubbleAnimation a, b;
    a.StartAnimation();
    b.StartAnimation();
    EXPECT_EQ(a.x().raw(), first * 4096);
    EXPECT_EQ(b.x().raw(), second * 4096);

    int low = 1000, high = -1;
    // 3000 placements reach both ends, 50 and 270, so the range includes both, and each column is
    // a whole pixel.
    for (int i = 0; i < 3000; ++i) {
        a.RandomBubbleOut();
        const int x = a.x().raw() / 4096;
        EXPECT_EQ(a.x().raw() % 4096, 0);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_EQ(low, 50);
    EXPECT_EQ(high, 270);
    tick(0);
    EXPECT_EQ(startedCount(menu_test::kBubbles), 2) << "placing alone plays no cue";
}

TEST_F(BubbleTest, TheSpriteIsDrawnAtTheBubblesPlace) {
    withSprite();
    Math3D::Random_Seed(99);
    BubbleAnimation a, b;
    a.StartAnimation();
    b.StartAnimation();
    // One whole-second step brings both to y = 40.
    step(a, 4096);
    // b gets the same one-second update without another bench tick, since the clock has already
    // moved once for a.
    b.Update(Fixed::fromRaw(4096));
    ASSERT_NE(a.x().raw(), b.x().raw());
    const int ax = a.x().raw() / 4096, bx = b.x().raw() / 4096;
    for (BubbleAnimation* bubble : {&a, &b}) {
        qzk_test::clearScreen(kBlack);
        bubble->Render();
        Math3D::aabb2 rect;
        ASSERT_TRUE(bubble->sprite()->getCurrentRenderRect(rect));
        const int left = rect.min.x.raw() / 4096, top = rect.min.y.raw() / 4096;
        // The rectangle is 16 pixels wide; its centre pixel reads back blue, and row top + 8 is
        // drawn from left to left + 15.
        EXPECT_EQ(rect.max.x.raw() - rect.min.x.raw(), 16 * 4096);
        EXPECT_EQ(qzk_test::readPixel(left + 8, top + 8), kBubbleBlue);
        const std::pair<int, int> drawn = drawnSpan(top + 8);
        EXPECT_EQ(drawn.first, left);
        EXPECT_EQ(drawn.second, left + 15);
        const int x = bubble == &a ? ax : bx;
        EXPECT_LE(left, x);
        EXPECT_GE(left + 16, x) << "the sprite lies at the bubble's column";
    }
}

TEST_F(BubbleTest, OnAPageTheSpriteIsDrawnInThePagesCoordinatesAndTheScreenSetUpComesBack) {
    withSprite();
    Math3D::Random_Seed(99);
    BubbleAnimation bubble;
    bubble.StartAnimation();
    step(bubble, 4096);
    Math3D::aabb2 rect;
    qzk_test::clearScreen(kBlack);
    bubble.Render();
    ASSERT_TRUE(bubble.sprite()->getCurrentRenderRect(rect));
    const int left = rect.min.x.raw() / 4096, top = rect.min.y.raw() / 4096;
    ASSERT_EQ(drawnSpan(top + 8).first, left);
    XGUI::UIDialog page;
    // The page offset moves the drawing 20 right and 10 down: the centre goes from (left + 8, top
    // + 8) to (left + 28, top + 18).
    page.SetOffset(20, 10);
    // Blending is switched on first so the check below shows RenderOnPage leaves GL_BLEND
    // disabled.
    glEnable(GL_BLEND);
    qzk_test::clearScreen(kBlack);
    bubble.RenderOnPage(&page);
    EXPECT_EQ(qzk_test::readPixel(left + 28, top + 18), kBubbleBlue);
    EXPECT_EQ(drawnSpan(top + 18), std::make_pair(left + 20, left + 35));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The page's matrices are popped: a plain draw lands where it did before.
    qzk_test::clearScreen(kBlack);
    bubble.Render();
    EXPECT_EQ(drawnSpan(top + 8), std::make_pair(left, left + 15));
    qzk_test::clearScreen(kBlack);
    // With a null page nothing is drawn, so row top + 8 reports no drawn span.
    bubble.RenderOnPage(nullptr);
    EXPECT_EQ(drawnSpan(top + 8).first, -1) << "nothing without a page";
}

TEST_F(BubbleTest, AMissingSpriteStillRisesWaitsAndPlaysButDrawsNothing) {
    // The archive holds only another file, so the bubble's sprite cannot be found.
    put("UITexture/other.txt", "not a sprite");
    openArchive();  // no "BubbleAni"
    // A probe built inside a capture shows the constructor logs the missing sprite.
    const std::string log = qzk_test::captureStdout([] { BubbleAnimation probe; });
    EXPECT_NE(log.find("sprite \"BubbleAni\" not loaded"), std::string::npos) << log;
    BubbleAnimation bubble;
    EXPECT_FALSE(bubble.spriteLoaded());
    bubble.StartAnimation();
    // Two whole-second steps finish the rise (390, 40, -310); eleven more take the wait past 10 s
    // and bring y back to 390, and the count read after one further step includes the restart's
    // cue.
    for (int i = 0; i < 2; ++i) step(bubble, 4096);
    EXPECT_TRUE(bubble.IsFinish());
    for (int i = 0; i < 11; ++i) step(bubble, 4096);
    EXPECT_EQ(bubble.y().raw(), 390 * 4096);
    step(bubble, 4096);
    EXPECT_EQ(startedCount(menu_test::kBubbles), 2);
    qzk_test::clearScreen(kBlack);
    bubble.Render();
    // Every eighth row is checked, and none has anything drawn.
    for (int y = 0; y < qzk_test::kScreenHeight; y += 8) EXPECT_EQ(drawnSpan(y).first, -1) << "row " << y;
}
