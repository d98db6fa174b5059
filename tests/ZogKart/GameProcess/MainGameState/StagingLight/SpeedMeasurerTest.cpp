// The start-boost gauge on a real page container: the cover's angle after
// right and wrong answers in any order, the cursor's animation per step,
// the shake on a wrong answer, and the drawing order (scale, cover, cursor)
// read back inside the container's frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurer.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurerAnimation.h"
#include "tests/ZogKart/GameProcess/MainGameState/StagingLight/WidgetFixture.h"

namespace {

using qzk_test::pixelAt;
using qzk_test::Rgba;
using qzk_test::screenShot;
using slfix::kFrame;
using slfix::sameColour;

// The scale and cursor are plain solid pictures in colours unlike the cover's, so a single screen
// pixel tells which of the three layers is on top at that point.
constexpr Rgba kScale{40, 40, 200, 255};
constexpr Rgba kCursor{250, 250, 250, 255};

// Both key frames keep full opacity, so running a set changes nothing on screen; the tests only
// read whether a set is active.
std::string animationSet(const char* name) {
    return std::string("<AnimationSet Name=\"") + name +
           "\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/><KeyFrame Time=\"0.5\" "
           "Opacity=\"1\"/></AnimationSet>";
}

// The gauge at (100, 60), 80 x 40: the scale fills it, the cursor is a
// 4 x 4 square at (38, 30) inside it.
std::string gaugePage() {
    std::string cursorSets;
    // One set per cursor mark, matching the AnimSetNum of 4 declared on the cursor; the grid
    // likewise declares 2 for "idle" and "shake".
    for (const char* n : {"cursorTo1", "cursorTo2", "cursorTo3", "cursorTo4"}) cursorSets += animationSet(n);
    return "<Page><Grid Name=\"time\" Id=\"0\" x=\"100\" y=\"60\" Width=\"80\" Height=\"40\" AnimSetNum=\"2\">" +
           animationSet("idle") + animationSet("shake") +
           "<Image Name=\"scale\" Id=\"0\" ParentId=\"0\" x=\"0\" y=\"0\" Width=\"80\" Height=\"40\" "
           "NormalBackground=\"scale\"/>"
           "<Image Name=\"cursor\" Id=\"1\" ParentId=\"0\" x=\"38\" y=\"30\" Width=\"4\" Height=\"4\" "
           "NormalBackground=\"cursor\" AnimSetNum=\"4\">" +
           cursorSets + "</Image></Grid></Page>";
}

// Each test gets a freshly loaded dialog, so animation states and the cover start from the page as
// loaded.
class SpeedMeasurerTest : public slfix::WidgetTest {
protected:
    void SetUp() override {
        slfix::WidgetTest::SetUp();
        ui.picture("scale", picfix::solidTga(4, 4, kScale));
        ui.picture("cursor", picfix::solidTga(4, 4, kCursor));
        ui.page("gauge.xml", gaugePage());
        allPictures();
        page = std::make_unique<XGUI::UIDialog>();
        ASSERT_TRUE(page->Load("gauge.xml"));
        // The container is looked up by name and the cursor by its Id of 1; both are owned by the
        // dialog and become dangling once page is reset.
        container = dynamic_cast<XGUI::UIContainer*>(page->GetControl("time"));
        ASSERT_NE(container, nullptr);
        cursor = container->GetControl(1);
        ASSERT_NE(cursor, nullptr);
    }
    void TearDown() override {
        // The dialog is released before the base fixture tears down, reversing the order of SetUp.
        page.reset();
        slfix::WidgetTest::TearDown();
    }
    // Updates until the cover's turn has finished and the update after.
    static void settle(SpeedMeasurer& gauge) {
        for (int i = 0; i < 60; ++i) gauge.Update(kFrame);
    }
    // The cursor's active animation sets (all four as loaded; one once the
    // gauge has moved it).
    std::vector<std::string> activeCursorSets() const {
        std::vector<std::string> out;
        for (const char* n : {"cursorTo1", "cursorTo2", "cursorTo3", "cursorTo4"})
            if (cursor->GetAnimation()->isActive(n)) out.push_back(n);
        return out;
    }
    // True only when the named set is the single active one, so the state as loaded, with all four
    // sets active, never matches.
    bool cursorSet(const char* name) const { return activeCursorSets() == std::vector<std::string>{name}; }
    // Only "shake" runs (as loaded, "idle" runs as well).
    bool shaking() const {
        return container->GetAnimation()->isActive("shake") && !container->GetAnimation()->isActive("idle");
    }

    std::unique_ptr<XGUI::UIDialog> page;
    XGUI::UIContainer* container = nullptr;
    XGUI::UIControl* cursor = nullptr;
};

TEST_F(SpeedMeasurerTest, TwoRightAndOneWrongLeave120DegreesInAnyOrder) {
    // 1 right, 0 wrong.
    const std::vector<std::vector<int>> orders = {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    for (const auto& order : orders) {
        // Restores "idle" before each order, because shaking() needs "idle" to be inactive and the
        // previous order may have left "shake" running.
        container->ActivateAnimation("idle", 1);
        SpeedMeasurer gauge(container, 3);
        EXPECT_FALSE(shaking());
        int right = 0;
        for (int answer : order) {
            if (answer == 1) {
                // Right answers pass their running count (0, 1, 2 …), while wrong answers always
                // pass 0; the final angle must not depend on where the wrong answer falls.
                gauge.OnAnswerRight(right++);
            } else {
                gauge.OnAnserWrong(0);
                EXPECT_TRUE(shaking());
            }
            settle(gauge);
        }
        // Raw angles are in 1/4096 degree: 491520 / 4096 = 120 degrees after two right answers out
        // of three.
        EXPECT_EQ(gauge.cover().angle().raw(), 491520);
        EXPECT_TRUE(cursorSet("cursorTo2"));
    }
}

TEST_F(SpeedMeasurerTest, NoRightAnswerLeavesTheCoverClosedAndTheCursorStill) {
    SpeedMeasurer gauge(container, 3);
    for (int i = 0; i < 3; ++i) {
        gauge.OnAnserWrong(i);
        settle(gauge);
    }
    EXPECT_EQ(gauge.cover().angle(), Fixed());
    // No right answer means the cursor was never moved, so all four sets are still active, just as
    // they were loaded.
    EXPECT_EQ(activeCursorSets().size(), 4u);
    const std::vector<Rgba> shot = screenShot([&] { gauge.Render(); });
    EXPECT_TRUE(sameColour(pixelAt(shot, 110, 62), slfix::kCover3));
}

TEST_F(SpeedMeasurerTest, EachRightAnswerMovesTheCursorToItsMarkAndTurnsAtTheNextUpdate) {
    const struct {
        int questions;
        std::vector<int> angles;
    } cases[] = {{3, {225280, 491520, 737280}}, {4, {225280, 368640, 552960, 737280}}};
    const char* sets[] = {"cursorTo1", "cursorTo2", "cursorTo3", "cursorTo4"};
    for (const auto& k : cases) {
        SpeedMeasurer gauge(container, k.questions);
        bool sawFour = false;
        for (int step = 0; step < k.questions; ++step) {
            gauge.OnAnswerRight(step);
            EXPECT_EQ(gauge.cover().state(), SpeedMeasurerAnimation::STATE_IDLE);
            gauge.Update(kFrame);
            EXPECT_EQ(gauge.cover().state(), SpeedMeasurerAnimation::STATE_TURNING);
            // A step selects the set with its own index, so a three-question quiz ends on
            // cursorTo3 and only a four-question quiz reaches cursorTo4.
            EXPECT_TRUE(cursorSet(sets[step])) << k.questions << " step " << step;
            sawFour = sawFour || cursorSet("cursorTo4");
            settle(gauge);
            EXPECT_EQ(gauge.cover().angle().raw(), k.angles[step]) << k.questions << " step " << step;
        }
        EXPECT_EQ(sawFour, k.questions == 4);
    }
}

TEST_F(SpeedMeasurerTest, ScaleUnderCoverUnderCursorInsideTheGaugesFrame) {
    SpeedMeasurer gauge(container, 3);
    std::vector<Rgba> shot = screenShot([&] { gauge.Render(); });
    // The cover's box: (108, 60) to (172, 92).
    EXPECT_TRUE(sameColour(pixelAt(shot, 110, 62), slfix::kCover3));
    EXPECT_TRUE(sameColour(pixelAt(shot, 170, 90), slfix::kCover3));
    // The gauge spans (100, 60) to (180, 100). This point and (175, 95) lie inside that frame but
    // outside the cover's box, so the scale shows there.
    EXPECT_TRUE(sameColour(pixelAt(shot, 104, 62), kScale));
    EXPECT_TRUE(sameColour(pixelAt(shot, 175, 95), kScale));
    // The cursor covers (138, 90) to (142, 94). This point also lies inside the cover's box, so
    // seeing the cursor here shows it is drawn above the cover.
    EXPECT_TRUE(sameColour(pixelAt(shot, 139, 91), kCursor));
    for (int step = 0; step < 3; ++step) {
        gauge.OnAnswerRight(step);
        settle(gauge);
    }
    shot = screenShot([&] { gauge.Render(); });
    // After three right answers the cover has turned to 180 degrees, and the scale shows where the
    // cover used to be.
    EXPECT_TRUE(sameColour(pixelAt(shot, 110, 62), kScale));
    EXPECT_TRUE(sameColour(pixelAt(shot, 170, 90), kScale));
    EXPECT_TRUE(sameColour(pixelAt(shot, 139, 91), kCursor));
}

TEST_F(SpeedMeasurerTest, AGaugeWithoutItsContainerStillTurnsAndDrawsNothing) {
    SpeedMeasurer gauge(nullptr, 3);
    gauge.OnAnswerRight(0);
    gauge.OnAnserWrong(0);
    settle(gauge);
    // With no container, one right answer still turns the cover to 225280 / 4096 = 55 degrees, and
    // the wrong answer that follows does not move it back.
    EXPECT_EQ(gauge.cover().angle().raw(), 225280);
    const std::vector<Rgba> shot = screenShot([&] { gauge.Render(); });
    // Sampling every eleventh pixel is enough to show that nothing at all was drawn.
    for (size_t i = 0; i < shot.size(); i += 11) ASSERT_TRUE(sameColour(shot[i], qzk_test::kBlack));
    // A fourth right answer in a three-question quiz turns no further.
    SpeedMeasurer three(container, 3);
    for (int step = 0; step < 4; ++step) {
        three.OnAnswerRight(step);
        settle(three);
    }
    // 737280 / 4096 = 180 degrees, the angle reached after the third right answer; a fourth right
    // answer adds nothing.
    EXPECT_EQ(three.cover().angle().raw(), 737280);
}

}  // namespace
