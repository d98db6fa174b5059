// The driver figure with its skeletal animation, loaded from the sample
// title's "driveranimations": the straight pose, turns that play back and
// settle straight, reactions that return to straight, the every-fifth-call
// throttle, and drawing in the kart's frame read back from a real GL context.
// The sample's lean action (id 1) has 3 key frames (length 8192, straight at
// 4096), its react action (ids 2 to 6) 2 and its cheer action (ids 8 to 14)
// 3; every speed multiplier is 1.0, so a step of dt moves 15 x dt frames.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "tests/RacingEngine/Model/SampleTitleFigureTest.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

using DS = CarDriver::DriverState;

class CarDriverFigureTest : public figfix::SampleTitleFigureTest {
protected:
    void SetUp() override {
        SampleTitleFigureTest::SetUp();
        CarDriver::preLoad();
    }
    void TearDown() override {
        drivers.clear();
        SampleTitleFigureTest::TearDown();
    }
    // A figure of driver 0, reset and straight after its first update.
    CarDriver& straightDriver(Boolean everyFrame = True) {
        drivers.push_back(std::make_unique<CarDriver>());
        CarDriver& d = *drivers.back();
        EXPECT_TRUE(d.init(manager.get(), CarDriverInfo::DriverType(0), True, everyFrame));
        d.resetDriverState();
        d.update(0);
        return d;
    }
    static const anim::AnimInfo& info(const CarDriver& d) { return d.getAnimation()->getAnimInfo(); }

    std::vector<std::unique_ptr<CarDriver>> drivers;
};

TEST_F(CarDriverFigureTest, EveryDriverLoadsWithItsMultipliersAndRestsInTheStraightPose) {
    for (int type = 0; type < CarDriverInfo::kDriverCount; ++type) {
        CarDriver d;
        ASSERT_TRUE(d.init(manager.get(), CarDriverInfo::DriverType(type), True, True)) << type;
        ASSERT_NE(d.getAnimation(), nullptr);
        EXPECT_TRUE(d.getAnimation()->isLoaded()) << type;
        EXPECT_TRUE(d.getPropertyAnimations().empty()) << type;
        EXPECT_EQ(d.getSpeedMultiplier(19), 4096) << type;
        d.resetDriverState();
        d.update(0);
        EXPECT_EQ(d.getCurrentState(), 1) << type;
        EXPECT_EQ(info(d).mActionId, 1) << type;
        EXPECT_EQ(info(d).mPosition, 4096) << type;
        EXPECT_EQ(info(d).mBegin, 4096) << type;
        EXPECT_EQ(info(d).mHold, 1) << type;
        // Held, the straight pose stays put.
        d.update(2048);
        EXPECT_EQ(info(d).mPosition, 4096) << type;
        EXPECT_EQ(d.getCurrentState(), 1) << type;
    }
    // A driver type outside the table has no figure; its states still move.
    CarDriver none;
    EXPECT_FALSE(none.init(manager.get(), CarDriverInfo::DriverType(7), True, True));
    none.resetDriverState();
    none.update(128);
    EXPECT_EQ(none.getCurrentState(), 1);
}

// A turn plays from the straight pose to its end (steps of 1920 from 4096:
// 6016, 7936, then 9856 ends at 8191, or 2176, 256, then below 0 ends at 0),
// plays back to 4096 (6271, 4351, then 2431 stops at 4096; or 1920, 3840,
// then 5760 stops at 4096) and settles straight.
TEST_F(CarDriverFigureTest, AFinishedTurnPlaysBackAndSettlesStraight) {
    struct Case {
        int state;
        fx32 positions[6];
        uint8_t reverse;
    };
    const Case cases[] = {
        {3, {6016, 7936, 8191, 6271, 4351, 4096}, 0},
        {2, {2176, 256, 0, 1920, 3840, 4096}, 1},
    };
    for (const Case& c : cases) {
        CarDriver& d = straightDriver();
        d.changeState(DS(c.state));
        for (int k = 0; k < 6; ++k) {
            d.update(128);
            EXPECT_EQ(info(d).mPosition, c.positions[k]) << c.state << " update " << k + 1;
            if (k < 5) EXPECT_EQ(info(d).mReverse, c.reverse) << c.state;
            const bool back = k >= 2 && k < 5;
            EXPECT_EQ(info(d).isGoingBack(), back) << c.state << " update " << k + 1;
            EXPECT_EQ(d.getCurrentState(), k < 5 ? c.state : 1) << c.state << " update " << k + 1;
        }
        EXPECT_EQ(info(d).mHold, 1) << c.state;
        EXPECT_EQ(info(d).mActionId, 1) << c.state;
        EXPECT_FALSE(info(d).isEnded()) << c.state;
        // And turns again from there.
        d.changeState(DS(c.state));
        d.update(128);
        EXPECT_EQ(info(d).mPosition, c.positions[0]) << c.state;
    }
}

// The race's count-down: the cheer (action 9) from its start at a rate of
// 1750: a step of 128 moves (61440 x 1750 / 4096 = 26250) x 128 / 4096 =
// 820.3, so 820. The held pose: the lean from half its length (4096), the
// flags those of a fresh normal play. A driver without a figure ignores both.
TEST_F(CarDriverFigureTest, TheCountDownPosesPlayTheCheerSlowlyAndHoldTheLeanHalfway) {
    CarDriver& d = straightDriver();
    d.update(128);
    d.setDriverPlayAnimAtCountDown();
    EXPECT_EQ(info(d).mActionId, 9);
    EXPECT_EQ(info(d).mPosition, 0);
    EXPECT_EQ(info(d).mRate, 1750);
    EXPECT_EQ(info(d).mHold, 0);
    EXPECT_EQ(info(d).mFlags, anim::AnimInfo::kTypeNormal);
    d.update(128);
    EXPECT_EQ(info(d).mPosition, 820);
    EXPECT_EQ(info(d).mActionId, 9);

    d.setDriverStopAnimAtCountDown();
    EXPECT_EQ(info(d).mActionId, 1);
    EXPECT_EQ(info(d).mLength, 8192);
    EXPECT_EQ(info(d).mBegin, 4096);
    EXPECT_EQ(info(d).mPosition, 4096);
    EXPECT_EQ(info(d).mRate, 4096);
    EXPECT_EQ(info(d).mFlags, anim::AnimInfo::kTypeNormal);
    // Asked again while playing, the cheer restarts.
    d.setDriverPlayAnimAtCountDown();
    d.update(128);
    d.setDriverPlayAnimAtCountDown();
    EXPECT_EQ(info(d).mPosition, 0);

    CarDriver none;
    EXPECT_FALSE(none.init(manager.get(), CarDriverInfo::DriverType(7), True, True));
    none.setDriverPlayAnimAtCountDown();
    none.setDriverStopAnimAtCountDown();
    EXPECT_EQ(none.getAnimation() != nullptr && none.getAnimation()->isLoaded(), false);
}

TEST_F(CarDriverFigureTest, TurningTheOtherWayOrStraightPlaysTheTurnBack) {
    CarDriver& d = straightDriver();
    d.changeState(DS(3));
    d.update(128);  // 6016
    d.update(128);  // 7936
    d.changeState(DS(2));
    d.update(128);  // plays back: 6016
    EXPECT_EQ(d.getCurrentState(), 3);
    EXPECT_TRUE(info(d).isGoingBack());
    EXPECT_EQ(info(d).mPosition, 6016);
    // Reached the straight pose, it settles straight in the same update.
    d.update(128);
    EXPECT_EQ(d.getCurrentState(), 1);
    EXPECT_EQ(info(d).mPosition, 4096);
    EXPECT_EQ(info(d).mHold, 1);
    // Requested straight, the state is current at once while the turn plays back.
    d.changeState(DS(2));
    d.update(128);  // 2176
    d.changeState(DS(2));
    d.update(128);  // turning on: 256
    EXPECT_EQ(info(d).mPosition, 256);
    d.changeState(DS(1));
    d.update(128);
    EXPECT_EQ(d.getCurrentState(), 1);
    EXPECT_EQ(info(d).mPosition, 2176);
    EXPECT_TRUE(info(d).isGoingBack());
}

// The react action (2 frames, length 4096) from 0 by 1920: 1920, 3840, then
// it ends at 4095 and the figure is straight again.
TEST_F(CarDriverFigureTest, AReactionPlaysOnceAndReturnsToStraight) {
    for (int state : {7, 13, 4}) {
        CarDriver& d = straightDriver();
        d.changeState(DS(state));
        d.update(128);
        EXPECT_EQ(d.getCurrentState(), state);
        EXPECT_EQ(info(d).mPosition, 1920) << state;
        EXPECT_EQ(info(d).mHold, 0) << state;
        d.update(128);
        EXPECT_EQ(info(d).mPosition, 3840) << state;
        d.update(128);
        EXPECT_EQ(d.getCurrentState(), 1) << state;
        EXPECT_EQ(info(d).mActionId, 1) << state;
        EXPECT_EQ(info(d).mPosition, 4096) << state;
    }
    // The count-down loops its cheer (action 9, length 8192) and stays.
    CarDriver& d = straightDriver();
    d.changeState(DS(16));
    for (int k = 0; k < 5; ++k) d.update(128);
    EXPECT_EQ(d.getCurrentState(), 16);
    EXPECT_EQ(info(d).mActionId, 9);
    EXPECT_EQ(info(d).mPosition, 1408);  // 5 x 1920 = 9600, wrapped by 8192
    EXPECT_NE(info(d).mFlags & anim::AnimInfo::kWrapped, 0u);
}

// A state plays at its multiplier: morva's multipliers are 1.0 but for
// index 3 (2.0: straight and turn right) and index 7 (0.5: the hit 7).
// Turning right moves 3840 a step (4096 + 3840 = 7936), left 1920; the hit
// moves 960.
TEST_F(CarDriverFigureTest, EachStatePlaysAtItsMultiplier) {
    struct Case {
        int state;
        fx32 position;
    };
    for (const Case& c : {Case{3, 7936}, Case{2, 2176}, Case{7, 960}}) {
        drivers.push_back(std::make_unique<CarDriver>());
        CarDriver& d = *drivers.back();
        ASSERT_TRUE(d.init(manager.get(), CarDriverInfo::DriverType(6), True, True));
        d.resetDriverState();
        d.update(0);
        d.changeState(DS(c.state));
        d.update(128);
        EXPECT_EQ(info(d).mPosition, c.position) << c.state;
    }
}

// Braking again while the brake is released turns the release forward
// again, the current state staying brake end; the react action (length
// 4096) moves 1920 a step.
TEST_F(CarDriverFigureTest, BrakingAgainWhileReleasingTurnsTheReleaseForward) {
    CarDriver& d = straightDriver();
    d.changeState(DS(9));
    d.update(128);
    d.update(128);
    EXPECT_EQ(info(d).mPosition, 3840);
    d.changeState(DS(10));
    d.update(128);
    EXPECT_EQ(d.getCurrentState(), 10);
    EXPECT_TRUE(info(d).isGoingBack());
    EXPECT_EQ(info(d).mPosition, 1920);
    d.changeState(DS(9));
    d.update(128);
    EXPECT_EQ(d.getCurrentState(), 10);
    EXPECT_FALSE(info(d).isGoingBack());
    EXPECT_EQ(info(d).mPosition, 3840);
}

// With every-frame off and 0.1 s (410) per call, the first call works with
// 410 and then every fifth with 2050. Held straight, the first call leaves
// 4096; the count-down requested then applies on call 6 and moves its cheer
// by 15 x 2050 / 4096 = 30750 (mod 8192: 6174), and on call 11 to
// 6174 + 30750 = 36924 (mod 8192: 4156).
TEST_F(CarDriverFigureTest, WithoutEveryFrameTheFigureWorksOnEveryFifthCall) {
    drivers.push_back(std::make_unique<CarDriver>());
    CarDriver& d = *drivers.back();
    ASSERT_TRUE(d.init(manager.get(), CarDriverInfo::DriverType(2), True, False));
    d.resetDriverState();
    d.update(410);
    EXPECT_EQ(d.getCurrentState(), 1);
    EXPECT_EQ(info(d).mPosition, 4096);
    d.changeState(DS(16));
    for (int call = 2; call <= 5; ++call) {
        d.update(410);
        EXPECT_EQ(d.getCurrentState(), 1) << call;
        EXPECT_EQ(d.getNextState(), 16) << call;
    }
    d.update(410);
    EXPECT_EQ(d.getCurrentState(), 16);
    EXPECT_EQ(info(d).mPosition, 6174);
    for (int call = 7; call <= 10; ++call) {
        d.update(410);
        EXPECT_EQ(info(d).mPosition, 6174) << call;
    }
    d.update(410);
    EXPECT_EQ(info(d).mPosition, 4156);
}

// Drawn with a view that turns the kart's z-up frame back to y up
// (+90 degrees about x, by GL itself), the figure covers exactly the pixels
// of its animation drawn upright without the figure's own turn; a shake of
// (0.25, 0, -0.5) in the kart's frame moves it 25 pixels along x and 50
// along the view's y (0.5 down the kart's z, scaled by -100).
TEST_F(CarDriverFigureTest, RenderTurnsTheFigureIntoTheKartFrameAndLeavesTheStack) {
    CarDriver& d = straightDriver();
    Animation upright;
    const SResource* figure = SResources::sResource->getRoot()
                                  ->getResource(MemberName("driveranimations"))
                                  ->getResource(MemberName(CarDriverInfo::mDriverInfo[0].mKey));
    ASSERT_TRUE(upright.init(manager.get(), figure, True));
    upright.changeAction(1);
    upright.getAnimInfo().setBeginPosition(4096);
    upright.getAnimInfo().mHold = 1;
    upright.update(0);

    glMatrixMode(GL_MODELVIEW);
    auto view = [] {
        glLoadIdentity();
        glTranslatex(160 << 16, 200 << 16, 0);
        glScalex(100 << 16, -100 << 16, 100 << 16);
    };
    auto lit = [] {
        std::vector<bool> out;
        for (const qzk_test::Rgba& p : qzk_test::readRegion(0, 0, 320, 240)) out.push_back(p != qzk_test::kBlack);
        return out;
    };
    qzk_test::clearScreen({0, 0, 0, 255});
    view();
    upright.render(nullptr, 31, 4096, false);
    const std::vector<bool> expected = lit();

    qzk_test::clearScreen({0, 0, 0, 255});
    view();
    glRotatex(90 << 16, 1 << 16, 0, 0);
    GLint before = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    d.render();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, before);
    const std::vector<bool> drawn = lit();
    int count = 0;
    for (bool b : expected) count += b;
    EXPECT_GT(count, 1000);
    EXPECT_EQ(drawn, expected);

    d.setShakeTranslation(Vector3Fx(1024, 0, -2048));
    qzk_test::clearScreen({0, 0, 0, 255});
    view();
    glRotatex(90 << 16, 1 << 16, 0, 0);
    d.render();
    const std::vector<bool> shaken = lit();
    // Window rows may run either way; the figure moved by 50 of them.
    int moved = 0, mismatched = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (!expected[size_t(y * 320 + x)]) continue;
            const int sx = x + 25;
            const int up = y + 50, down = y - 50;
            const bool a = up < 240 && sx < 320 && shaken[size_t(up * 320 + sx)];
            const bool b = down >= 0 && sx < 320 && shaken[size_t(down * 320 + sx)];
            moved += a || b;
            mismatched += !(a || b);
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(moved, count);
    glLoadIdentity();
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

}  // namespace
