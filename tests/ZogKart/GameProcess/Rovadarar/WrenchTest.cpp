// The wrench: its tip landing on the point, the flight against a double
// reference, the 0.2 s drill to -60 degrees with its cue, the flight back at
// 600 pixels per second, the one-update arrival states, the kept original
// position and a page without the wrench.
#include <gtest/gtest.h>

#include <cmath>

#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Wrench.h"
#include "tests/ZogKart/GameProcess/Rovadarar/PlayFieldFixture.h"

namespace {

// A step in raw fixed-point units. The checks divide by 4096, so 68 raw is about 0.0166 s, and at
// 300 px/s the wrench moves about 4.98 pixels per update.
constexpr fx32 kWrenchDt = 68;
// The page's wrench control stands at (250, 20).
constexpr int kHomeX = 250, kHomeY = 20;

// Each test gets the page opened, its "wrench" control found and a Wrench built on that control.
// Deleting a wrench touches its control, as the last tests show, so TearDown resets the wrench
// before the base fixture's tear-down runs.
class WrenchTest : public playfield::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        openPage(false);
        wrenchControl = control("wrench");
        // An assert that fails in SetUp ends the test before a Wrench is made on a null control.
        ASSERT_NE(wrenchControl, nullptr);
        wrench = std::make_unique<Wrench>(wrenchControl);
    }
    void TearDown() override {
        wrench.reset();
        PlayFieldTest::TearDown();
    }
    // Updates until the state is reached; the number of updates, -1 past limit.
    int runUntil(int state, int limit = 400) {
        // The count starts at 1, so a return of n means the state was first seen after the nth
        // update. The loop returns at the first match, so a state that lasts one update is still
        // caught.
        for (int n = 1; n <= limit; ++n) {
            wrench->Update(Fixed::fromRaw(kWrenchDt));
            if (wrench->GetState() == state) return n;
        }
        return -1;
    }
    XGUI::UIControl* wrenchControl = nullptr;
    std::unique_ptr<Wrench> wrench;
};

}  // namespace

// The expected flight runs from (250, 20) to the point minus the tip offset (28, 6). That is dx =
// -118 and dy = 16, a length of about 119.08 pixels.
TEST_F(WrenchTest, TipFliesOntoTheRimsIndicatedPointAlongAStraightLine) {
    ASSERT_EQ(wrenchControl->GetPosX(), kHomeX);
    TireRim rim(spaces());
    rim.ReInit();
    const Math3D::vec2 point = rim.GetIndicatePosition();
    ASSERT_EQ(point, Math3D::vec2(Fixed(160), Fixed(42)));
    wrench->Start(Fixed(300), point);
    // Reference: from (250, 20) to (160 - 28, 42 - 6) = (132, 36) at 300 px/s.
    const double dx = 132.0 - kHomeX, dy = 36.0 - kHomeY, length = std::hypot(dx, dy);
    for (int n = 1; n <= 10; ++n) {
        wrench->Update(Fixed::fromRaw(kWrenchDt));
        ASSERT_EQ(wrench->GetState(), Wrench::WRENCH_MOVING_TO_NUT) << n;
        // The check uses the time in seconds after n updates and the distance along the unit
        // vector. For n = 10, t is about 0.166 s, which puts the x offset near -49.35 and the y
        // offset near 6.69.
        const double t = n * kWrenchDt / 4096.0;
        EXPECT_NEAR(wrenchControl->GetCurFrameOffsetX(), 300.0 * t * dx / length, 1.0) << n;
        EXPECT_NEAR(wrenchControl->GetCurFrameOffsetY(), 300.0 * t * dy / length, 1.0) << n;
    }
    // The search goes on from the ten updates already run, so the whole flight takes 10 + arrival
    // updates.
    const int arrival = runUntil(Wrench::WRENCH_DRILL_JUST_START);
    ASSERT_GT(arrival, 0);
    // It arrives in the update whose step would carry it past the point.
    const double frames = length / (300.0 * kWrenchDt / 4096.0);
    // 119.08 / 4.98 is about 23.9 updates, so arrival should come after about 14 more updates.
    EXPECT_NEAR(10 + arrival, frames, 1.5);
    // On arrival the move is moved into the position and the frame offset goes back to zero.
    EXPECT_EQ(wrenchControl->GetPosX(), 132);
    EXPECT_EQ(wrenchControl->GetPosY(), 36);
    EXPECT_EQ(wrenchControl->GetCurFrameOffsetX(), 0);
    EXPECT_EQ(wrenchControl->GetRealBox().left, 132) << "the control's corner, so the tip (28, 6) is on the point";
    // The destination now holds the start position, which the flight back uses.
    EXPECT_EQ(wrench->GetDestination(), Math3D::vec2(Fixed(kHomeX), Fixed(kHomeY))) << "where it came from";
}

TEST_F(WrenchTest, DrillsToMinusSixtyInPointTwoSecondsThenFliesBackAt600AndArrivesForOneUpdate) {
    wrench->Start(Fixed(300), Math3D::vec2(Fixed(160), Fixed(42)));
    ASSERT_GT(runUntil(Wrench::WRENCH_DRILL_JUST_START), 0);
    EXPECT_TRUE(wrench->IsDrillJustStart());
    tick(0);
    EXPECT_EQ(startedCount(playfield::kWrenchSound), 1);
    for (int n = 1; n <= 12; ++n) {
        wrench->Update(Fixed::fromRaw(kWrenchDt));
        ASSERT_EQ(wrench->GetState(), Wrench::WRENCH_DRILLING) << n;
        // The angle is in degrees times 4096, and 819 raw is about 0.2 s. After n updates it is
        // -60·68n/819, so the 12th update gives about -59.78 degrees.
        EXPECT_NEAR(wrenchControl->GetCurFrame().angle.raw() / 4096.0, -60.0 * (kWrenchDt * n) / 819.0, 2.0 / 4096)
            << n;
    }
    EXPECT_EQ(wrenchControl->GetCurFrame().originX.raw(), 1843) << "0.45 of the width";
    EXPECT_EQ(wrenchControl->GetCurFrame().originY.raw(), 942) << "0.23 of the height";
    // The 13th update brings the elapsed time to 884 raw, past 819. The angle stops at exactly -60
    // and the wrench turns to fly back.
    wrench->Update(Fixed::fromRaw(kWrenchDt));
    EXPECT_EQ(wrench->GetState(), Wrench::WRENCH_MOVING_BACK) << "0.2 s passed in the 13th update";
    EXPECT_EQ(wrenchControl->GetCurFrame().angle.raw(), -60 * 4096);
    // The flight back: 600 px/s, so about 10 pixels an update.
    int previous = 0, updates = 0;
    // Each update covers 600·68/4096, about 9.96 pixels. Its x part is about 9.87, because the way
    // back slants by 118/119.08.
    while (wrench->GetState() == Wrench::WRENCH_MOVING_BACK && updates < 100) {
        wrench->Update(Fixed::fromRaw(kWrenchDt));
        ++updates;
        // The loop breaks before reading the offset, because the arriving update resets the frame.
        // Reading it then would give a false difference.
        if (wrench->GetState() != Wrench::WRENCH_MOVING_BACK) break;
        const int x = wrenchControl->GetCurFrameOffsetX();
        if (updates > 1) EXPECT_NEAR(x - previous, 600.0 * kWrenchDt / 4096.0 * (118.0 / std::hypot(118.0, 16.0)), 1.5);
        previous = x;
    }
    EXPECT_EQ(wrench->GetState(), Wrench::WRENCH_ARRIVED_BACK);
    EXPECT_TRUE(wrench->IsJustMoveFinish());
    // 119.08 / 9.96 is about 12 updates, and that count includes the arriving one.
    EXPECT_NEAR(updates, std::hypot(118.0, 16.0) / (600.0 * kWrenchDt / 4096.0), 2.0);
    EXPECT_EQ(wrenchControl->GetPosX(), kHomeX);
    EXPECT_EQ(wrenchControl->GetPosY(), kHomeY);
    EXPECT_EQ(wrenchControl->GetCurFrame().angle.raw(), 0) << "the arrival resets the frame";
    // ARRIVED_BACK lasts a single update. The next update sets IDLE and clears IsJustMoveFinish.
    wrench->Update(Fixed::fromRaw(kWrenchDt));
    EXPECT_EQ(wrench->GetState(), Wrench::WRENCH_IDLE);
    EXPECT_FALSE(wrench->IsJustMoveFinish());
    EXPECT_EQ(startedCount(playfield::kWrenchSound), 1);
}

// The target is home plus the tip offset, so the control's corner is already on it. With zero
// distance, the first update arrives and leaves the position unchanged.
TEST_F(WrenchTest, AMoveToItsOwnPositionEndsAtTheFirstUpdate) {
    wrench->Start(Fixed(300), Math3D::vec2(Fixed(kHomeX + 28), Fixed(kHomeY + 6)));
    wrench->Update(Fixed::fromRaw(kWrenchDt));
    EXPECT_EQ(wrench->GetState(), Wrench::WRENCH_DRILL_JUST_START);
    EXPECT_EQ(wrenchControl->GetPosX(), kHomeX);
    EXPECT_EQ(wrenchControl->GetPosY(), kHomeY);
}

TEST_F(WrenchTest, MoveToTheSideArrivesForOneUpdate) {
    // Before any move to the side, the move already counts as finished. StartMoveToSide clears
    // that until the side position (255, 0) is reached.
    EXPECT_TRUE(wrench->IsMoveToSideFinish());
    wrench->StartMoveToSide();
    EXPECT_FALSE(wrench->IsMoveToSideFinish());
    ASSERT_GT(runUntil(Wrench::WRENCH_AT_SIDE), 0);
    EXPECT_EQ(wrenchControl->GetPosX(), 255);
    EXPECT_EQ(wrenchControl->GetPosY(), 0);
    wrench->Update(Fixed::fromRaw(kWrenchDt));
    EXPECT_EQ(wrench->GetState(), Wrench::WRENCH_IDLE);
}

TEST_F(WrenchTest, EveryLaterWrenchStartsWhereTheFirstFoundTheControl) {
    wrench.reset();
    EXPECT_EQ(wrenchControl->getState(), XGUI::UIControl::STATE_HIDDEN) << "a deleted wrench hides its control";
    // The control is moved away to show that a new wrench does not take the control's current
    // position.
    wrenchControl->SetPos(10, 10);
    wrenchControl->UpdateRects();
    Wrench later(wrenchControl);
    // The later wrench puts the control back at (250, 20), the position the first wrench found,
    // and shows it again.
    EXPECT_EQ(wrenchControl->GetPosX(), kHomeX);
    EXPECT_EQ(wrenchControl->GetPosY(), kHomeY);
    EXPECT_EQ(wrenchControl->getState(), XGUI::UIControl::STATE_NORMAL);
}

TEST_F(WrenchTest, WithoutTheControlTheWrenchStaysIdle) {
    // With no control, each call must return without failing. The state stays IDLE through five
    // updates, and the last two calls are checked only by not crashing.
    Wrench bare(nullptr);
    bare.Start(Fixed(300), Math3D::vec2(Fixed(100), Fixed(100)));
    bare.StartMoveToSide();
    bare.StartDrill(Math3D::vec2(), Fixed(1));
    for (int n = 0; n < 5; ++n) bare.Update(Fixed::fromRaw(kWrenchDt));
    EXPECT_EQ(bare.GetState(), Wrench::WRENCH_IDLE);
    bare.MoveToDestToDrill();
    bare.SetToCurPos();
}
