// The launch quiz's drawing widgets in a real GL context: the answer ring's
// sweep (vertex counts by angle, the moving border point, the finishing
// update, a hidden ring), the wrong sign's blinking, the gauge cover's turns
// and its two pictures, each checked by reading the screen back; widgets
// whose pictures are missing draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ZogKart/GameProcess/MainGameState/StagingLight/CircleAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurerAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/WASignalAnimation.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/StagingLight/WidgetFixture.h"

namespace {

using qzk_test::kBlack;
using qzk_test::pixelAt;
using qzk_test::Rgba;
using qzk_test::screenShot;
using slfix::kFrame;
using slfix::sameColour;

// The ring cases share a fixture that packs every widget picture first, so the ring finds its 38 x
// 38 texture.
class RingTest : public slfix::WidgetTest {
protected:
    void SetUp() override {
        slfix::WidgetTest::SetUp();
        allPictures();
    }
    // Every pixel of the 38 x 38 box round (cx, cy) that is drawn, by whether
    // it lies left of the vertical through the centre.
    static void countDrawn(const std::vector<Rgba>& shot, int cx, int cy, int& left, int& right) {
        // The box runs from cx - 19 to cx + 18 on each axis, and a pixel in column cx counts as
        // right.
        left = right = 0;
        for (int y = cy - 19; y < cy + 19; ++y)
            for (int x = cx - 19; x < cx + 19; ++x)
                if (!sameColour(pixelAt(shot, x, y), kBlack)) (x < cx ? left : right) += 1;
    }
};

// Elapsed time after one update of a ring sweeping 360 s: the angle in
// degrees x 4096 is the elapsed time's own raw value, so the thresholds
// 45 k and one step (360 raw) beyond them are reached exactly.
struct SweepCase {
    // Raw value of the one update given after a fresh start.
    int elapsed;
    // Expected raw angle: with a 360 s sweep it equals the elapsed raw value, since 1 s maps to 1
    // degree.
    int angle;
    // Expected vertex count, three for each 45-degree sector that has begun.
    int vertices;
};
// Each 45-degree boundary (45 x 4096 = 184320 raw) is paired with one step past it. At the
// boundary the count stays, and one step over adds three vertices: 184320 gives 3, 184680 gives 6.
// The last row is exactly 360 degrees, which still gives 24 vertices.
const SweepCase kSweep[] = {
    {360, 360, 3},          {184320, 184320, 3},    {184680, 184680, 6},    {368640, 368640, 6},
    {369000, 369000, 9},    {552960, 552960, 9},    {553320, 553320, 12},   {737280, 737280, 12},
    {737640, 737640, 15},   {921600, 921600, 15},   {921960, 921960, 18},   {1105920, 1105920, 18},
    {1106280, 1106280, 21}, {1290240, 1290240, 21}, {1290600, 1290600, 24}, {1474560, 1474560, 24},
};

TEST_F(RingTest, VertexCountFollowsTheFortyFiveDegreeSectors) {
    CircleAnimation ring;
    ring.Show();
    for (const SweepCase& c : kSweep) {
        // Restarting for every case means the angle comes from this one update alone, not from the
        // sum of earlier ones.
        ring.Start(Fixed(360));
        ring.Update(Fixed::fromRaw(c.elapsed));
        EXPECT_EQ(ring.angle().raw(), c.angle) << "elapsed " << c.elapsed;
        EXPECT_EQ(ring.vertexCount(), c.vertices) << "elapsed " << c.elapsed;
        // Even the row at exactly the full duration must not report the end.
        EXPECT_FALSE(ring.IsJustFinish());
    }
}

// The moving point against the rule worked in double precision: the angle
// taken through radians with the two rounded products, then the border
// point of the ray at that angle from the picture's centre.
TEST_F(RingTest, MovingPointLiesOnTheBorderWhereTheRayMeetsIt) {
    // Each product adds 2048 before the 12-bit shift, so it rounds to nearest. The first product
    // goes to radians and the second back to degrees, and the result is returned as degrees in
    // double.
    auto throughRadians = [](int64_t d) {
        const int64_t r = (d * 71 + 2048) >> 12;
        return static_cast<double>((r * 234684 + 2048) >> 12) / 4096.0;
    };
    auto tanDeg = [](double deg) { return std::tan(deg * M_PI / 180.0); };
    CircleAnimation ring;
    ring.Show();
    ring.SetOriginPos({Fixed(100), Fixed(60)});
    // None of these angles lies on a multiple of 45, so deg / 45 names the same sector the ring
    // uses.
    const int degrees[] = {10, 30, 60, 80, 100, 130, 150, 170, 190, 220, 240, 260, 280, 300, 330, 350};
    for (int deg : degrees) {
        ring.Start(Fixed(360));
        ring.Update(Fixed(deg));
        // The angle is a whole number of 360 / 4096 degree steps.
        const int64_t a = ring.angle().raw();
        ASSERT_NEAR(a / 4096.0, deg, 0.1);
        const int sector = deg / 45;
        int64_t d = a;
        // Folds the angle into 0 to 90 degrees, measured from the axis that the current edge is
        // reckoned against. For sectors 1 and 6 that puts it in 45 to 90, so the inverse tangent
        // is used below.
        switch (sector) {
            case 2: d = a - 90 * 4096; break;
            case 3: d = 180 * 4096 - a; break;
            case 4: d = a - 180 * 4096; break;
            case 5: d = 270 * 4096 - a; break;
            case 6:
            case 7: d = 360 * 4096 - a; break;
            default: break;
        }
        const double t = tanDeg(throughRadians(d));
        double u = 0, v = 0;
        // The sweep goes along the top edge leftwards from its centre, then down the left edge,
        // rightwards along the bottom and up the right edge. With y growing downwards that is
        // anticlockwise on screen. For example, 100 degrees folds to 10, t is about 0.176, so u =
        // 0 and v is about 0.588.
        switch (sector) {
            case 0: u = 0.5 - t / 2, v = 0; break;
            case 1: u = 0, v = 0.5 - 1 / t / 2; break;
            case 2: u = 0, v = 0.5 + t / 2; break;
            case 3: u = 0.5 - t / 2, v = 1; break;
            case 4: u = 0.5 + t / 2, v = 1; break;
            case 5: u = 1, v = 0.5 + t / 2; break;
            case 6: u = 1, v = 0.5 - 1 / t / 2; break;
            default: u = 0.5 + t / 2, v = 0; break;
        }
        // The last vertex is the moving border point.
        const int last = ring.vertexCount() - 1;
        ASSERT_EQ(ring.vertexCount(), 3 * (sector + 1)) << deg;
        EXPECT_NEAR(ring.texCoord(last).x.raw() / 4096.0, u, 0.002) << deg;
        EXPECT_NEAR(ring.texCoord(last).y.raw() / 4096.0, v, 0.002) << deg;
        // The picture is 38 px across, so texture 0 to 1 spans the centre plus or minus 19 px. The
        // 0.08 px tolerance is 38 x 0.002.
        EXPECT_NEAR(ring.position(last).x.toFloat(), 100 + 38 * (u - 0.5), 0.08) << deg;
        EXPECT_NEAR(ring.position(last).y.toFloat(), 60 + 38 * (v - 0.5), 0.08) << deg;
        // Every triangle is pivoted at the centre.
        for (int k = 0; k <= sector; ++k) EXPECT_EQ(ring.position(3 * k), (Math3D::vec2{Fixed(100), Fixed(60)}));
    }
}

TEST_F(RingTest, HalfTheDurationShowsTheLeftHalfOnly) {
    CircleAnimation ring;
    ring.SetOriginPos({Fixed(100), Fixed(100)});
    ring.Show();
    ring.Start(Fixed(2));
    ring.Update(Fixed(1));
    // 1 s of a 2 s sweep is 180 degrees, and 737280 is 180 x 4096.
    EXPECT_EQ(ring.angle().raw(), 737280);
    ASSERT_EQ(ring.vertexCount(), 12);
    // The moving point is the bottom centre, 19 px below the centre.
    EXPECT_EQ(ring.texCoord(11), (Math3D::vec2{Fixed::fromRaw(2048), Fixed::fromRaw(4096)}));
    EXPECT_EQ(ring.position(11), (Math3D::vec2{Fixed(100), Fixed(119)}));
    const std::vector<Rgba> shot = screenShot([&] { ring.Render(); });
    int left = 0, right = 0;
    countDrawn(shot, 100, 100, left, right);
    EXPECT_EQ(right, 0);
    // Half the box is 19 x 38 = 722 px; the 40 px margin allows for pixels the rasteriser leaves
    // out along the cut.
    EXPECT_GT(left, 19 * 38 - 40);
    // Rows 85 and 115 lie above and below the centre, so both left points are drawn and the upper
    // right one is not.
    EXPECT_TRUE(sameColour(pixelAt(shot, 85, 85), slfix::kRing));
    EXPECT_TRUE(sameColour(pixelAt(shot, 85, 115), slfix::kRing));
    EXPECT_TRUE(sameColour(pixelAt(shot, 115, 85), kBlack));
}

TEST_F(RingTest, QuarterSweepCoversTheUpperLeftQuarter) {
    CircleAnimation ring;
    ring.SetOriginPos({Fixed(100), Fixed(100)});
    ring.Show();
    ring.Start(Fixed(4));
    ring.Update(Fixed(1));
    ASSERT_EQ(ring.angle(), Fixed(90));
    const std::vector<Rgba> shot = screenShot([&] { ring.Render(); });
    // At 90 degrees the moving point reaches the middle of the left edge, so only the upper-left
    // quarter is filled.
    EXPECT_TRUE(sameColour(pixelAt(shot, 90, 90), slfix::kRing));
    EXPECT_TRUE(sameColour(pixelAt(shot, 90, 110), kBlack));
    EXPECT_TRUE(sameColour(pixelAt(shot, 110, 90), kBlack));
    EXPECT_TRUE(sameColour(pixelAt(shot, 110, 110), kBlack));
}

TEST_F(RingTest, FinishingUpdateSetsExactlyFullTurnAndTheNextClearsIt) {
    CircleAnimation ring;
    ring.SetOriginPos({Fixed(100), Fixed(100)});
    ring.Show();
    ring.Start(Fixed(1));
    ring.Update(Fixed(0.75f));
    EXPECT_EQ(ring.angle(), Fixed(270));
    // 1.5 s of a 1 s sweep would be 540 degrees: the end holds at 360.
    ring.Update(Fixed(0.75f));
    // 0.75 + 0.75 = 1.5 s passes the 1 s duration, so this update finishes the sweep.
    EXPECT_TRUE(ring.IsJustFinish());
    EXPECT_EQ(ring.angle().raw(), 1474560);
    EXPECT_EQ(ring.vertexCount(), 24);
    const Math3D::vec2 last = ring.position(23);
    // The update after the finish clears the flag and changes neither the angle nor the vertices.
    ring.Update(Fixed(0.75f));
    EXPECT_FALSE(ring.IsJustFinish());
    EXPECT_EQ(ring.state(), CircleAnimation::STATE_IDLE);
    EXPECT_EQ(ring.angle().raw(), 1474560);
    EXPECT_EQ(ring.position(23), last);
    // Drawn whole while visible.
    const std::vector<Rgba> shot = screenShot([&] { ring.Render(); });
    int left = 0, right = 0;
    countDrawn(shot, 100, 100, left, right);
    // 38 x 38 = 1444 px, the whole picture with no gaps.
    EXPECT_EQ(left + right, 38 * 38);
}

TEST_F(RingTest, ElapsedEqualToTheDurationIsNotYetTheEnd) {
    CircleAnimation ring;
    ring.Show();
    ring.Start(Fixed(1));
    ring.Update(Fixed(1));
    EXPECT_EQ(ring.angle(), Fixed(360));
    EXPECT_FALSE(ring.IsJustFinish());
    // The end needs elapsed time strictly past the duration, and one raw step is enough.
    ring.Update(Fixed::fromRaw(1));
    EXPECT_TRUE(ring.IsJustFinish());
}

TEST_F(RingTest, HiddenRingStandsStillAndDrawsNothing) {
    CircleAnimation ring;
    ring.SetOriginPos({Fixed(100), Fixed(100)});
    ring.Show();
    ring.Start(Fixed(1));
    ring.Update(Fixed(0.25f));
    ASSERT_EQ(ring.angle(), Fixed(90));
    ring.Hide();
    // Time while hidden is not counted. After Show, 0.25 s more gives 180 degrees, so the 0.5 s
    // spent hidden was ignored.
    ring.Update(Fixed(0.5f));
    EXPECT_EQ(ring.angle(), Fixed(90));
    std::vector<Rgba> shot = screenShot([&] { ring.Render(); });
    int left = 0, right = 0;
    countDrawn(shot, 100, 100, left, right);
    EXPECT_EQ(left + right, 0);
    ring.Show();
    ring.Update(Fixed(0.25f));
    EXPECT_EQ(ring.angle(), Fixed(180));
}

TEST_F(RingTest, AtAngleZeroNothingIsDrawn) {
    CircleAnimation ring;
    ring.SetOriginPos({Fixed(100), Fixed(100)});
    ring.Show();
    ring.Start(Fixed(1));
    // Fixed() is zero, so the angle stays at 0 and there are no triangles to fill.
    ring.Update(Fixed());
    const std::vector<Rgba> shot = screenShot([&] { ring.Render(); });
    int left = 0, right = 0;
    countDrawn(shot, 100, 100, left, right);
    EXPECT_EQ(left + right, 0);
}

class SignTest : public slfix::WidgetTest {
protected:
    void SetUp() override {
        slfix::WidgetTest::SetUp();
        allPictures();
    }
    // The sign is 16 px wide round x = 160, covering 152 to 167, so x = 150 must stay black in
    // every state. The centre pixel tells whether it is drawn.
    bool drawnOnScreen(const WASignalAnimation& sign) {
        const std::vector<Rgba> shot = screenShot([&] { sign.Render(); });
        EXPECT_TRUE(sameColour(pixelAt(shot, 150, 120), kBlack));
        return sameColour(pixelAt(shot, 160, 120), slfix::kSign);
    }
    // Shown/hidden runs of a spark of 1.5 s with period 0.25 s at 60 Hz,
    // read back after every update until it stays.
    std::vector<int> sparkRuns(WASignalAnimation& sign, int& endFrameDrawn) {
        std::vector<int> runs;  // 1 shown, 0 hidden, one entry per change
        // 6144 raw is 1.5 s and 1024 raw is 0.25 s, which makes six phases.
        sign.StartSpark(Fixed::fromRaw(6144), Fixed::fromRaw(1024));
        // The 200-frame cap only guards against a spark that never ends, since 1.5 s is about 90
        // frames.
        for (int frame = 0; frame < 200; ++frame) {
            // The screen is read before the update, so the first entry is the state right after
            // StartSpark.
            const bool drawn = drawnOnScreen(sign);
            if (sign.IsSparkJustFinish()) {
                endFrameDrawn = drawn ? 1 : 0;
                break;
            }
            // Equal frames in a row merge into one entry, so {1, 0, 1, 0, 1, 0} means three shown
            // phases and three hidden ones.
            if (runs.empty() || runs.back() != (drawn ? 1 : 0)) runs.push_back(drawn ? 1 : 0);
            sign.Update(kFrame);
        }
        return runs;
    }
};

TEST_F(SignTest, BlinksThreeTimesIsNotDrawnAsItEndsThenStays) {
    WASignalAnimation sign;
    sign.SetPosition(160, 120);
    // Before any spark the sign is not drawn.
    EXPECT_FALSE(drawnOnScreen(sign));
    int endDrawn = -1;
    EXPECT_EQ(sparkRuns(sign, endDrawn), (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(endDrawn, 0);
    // After the spark the sign stays drawn, and the just-finished flag holds for only one frame.
    for (int i = 0; i < 30; ++i) {
        sign.Update(kFrame);
        EXPECT_TRUE(drawnOnScreen(sign));
        EXPECT_FALSE(sign.IsSparkJustFinish());
    }
    // The quad is the picture's size round the centre.
    const std::vector<Rgba> shot = screenShot([&] { sign.Render(); });
    // The 16 x 12 quad round (160, 120) covers x 152 to 167 and y 114 to 125, so the first two
    // probes are its corners and the rest lie just outside.
    EXPECT_TRUE(sameColour(pixelAt(shot, 152, 114), slfix::kSign));
    EXPECT_TRUE(sameColour(pixelAt(shot, 167, 125), slfix::kSign));
    EXPECT_TRUE(sameColour(pixelAt(shot, 151, 120), kBlack));
    EXPECT_TRUE(sameColour(pixelAt(shot, 168, 120), kBlack));
    EXPECT_TRUE(sameColour(pixelAt(shot, 160, 113), kBlack));
    EXPECT_TRUE(sameColour(pixelAt(shot, 160, 126), kBlack));
    sign.Hide();
    EXPECT_FALSE(drawnOnScreen(sign));
    sign.Update(kFrame);
    EXPECT_FALSE(drawnOnScreen(sign));
}

TEST_F(SignTest, ShownPhaseLastsOnePeriod) {
    WASignalAnimation sign;
    sign.SetPosition(160, 120);
    sign.StartSpark(Fixed::fromRaw(6144), Fixed::fromRaw(1024));
    // 0.25 s exactly: the second phase has begun.
    sign.Update(Fixed::fromRaw(1023));
    EXPECT_TRUE(drawnOnScreen(sign));
    // The phase changes at exactly one period, not after it.
    sign.Update(Fixed::fromRaw(1));
    EXPECT_FALSE(drawnOnScreen(sign));
    sign.Update(Fixed::fromRaw(1024));
    EXPECT_TRUE(drawnOnScreen(sign));
}

TEST_F(SignTest, SecondSparkBlinksForItsFullDurationAgain) {
    WASignalAnimation sign;
    sign.SetPosition(160, 120);
    int endDrawn = -1;
    sparkRuns(sign, endDrawn);
    sign.Update(kFrame);
    // Once the first spark has ended the sign is shown steadily, which is the state the second
    // spark starts from.
    ASSERT_EQ(sign.state(), WASignalAnimation::STATE_SHOWN);
    endDrawn = -1;
    // A new spark starts its timing over instead of carrying on from the first one.
    EXPECT_EQ(sparkRuns(sign, endDrawn), (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(endDrawn, 0);
}

class CoverTest : public slfix::WidgetTest {
protected:
    void SetUp() override {
        slfix::WidgetTest::SetUp();
        allPictures();
    }
    // One 0.7 s turn at 60 Hz: the frames until the turn reports its end,
    // then the update after it.
    static int turn(SpeedMeasurerAnimation& cover, int degreesRaw) {
        // 2867 raw is the 0.7 s duration, and the angle raw is degrees x 4096.
        cover.Start(Fixed::fromRaw(2867), Fixed::fromRaw(degreesRaw));
        int frames = 0;
        // Frames are 68 raw, so 42 frames reach 2856 and 43 reach 2924, the first value past 2867.
        // The cap of 100 only ends a turn that never finishes.
        while (!cover.IsRotateJustFinish() && frames < 100) {
            cover.Update(kFrame);
            ++frames;
        }
        // One more update must hold the angle and leave the cover idle.
        const Fixed reached = cover.angle();
        cover.Update(kFrame);
        EXPECT_EQ(cover.angle(), reached);
        EXPECT_EQ(cover.state(), SpeedMeasurerAnimation::STATE_IDLE);
        return frames;
    }
    static Rgba at(const std::vector<Rgba>& shot, int x, int y) { return pixelAt(shot, x, y); }
};

// The cover's box is (8, 0) to (72, 32), its pivot the bottom centre
// (40, 32); the drawn part lies on the right of the ray at the angle.
TEST_F(CoverTest, ThreeQuestionTurnsStandAt55And120And180) {
    SpeedMeasurerAnimation cover(3);
    // Before any turn the full picture needs 12 vertices.
    EXPECT_EQ(cover.vertexCount(), 12);
    std::vector<Rgba> shot = screenShot([&] { cover.Render(); });
    // Probes inside the box (8, 0) to (72, 32) are drawn. Columns 7 and 73 and row 33 lie outside
    // it.
    EXPECT_TRUE(sameColour(at(shot, 9, 30), slfix::kCover3));
    EXPECT_TRUE(sameColour(at(shot, 10, 2), slfix::kCover3));
    EXPECT_TRUE(sameColour(at(shot, 70, 2), slfix::kCover3));
    EXPECT_TRUE(sameColour(at(shot, 7, 16), kBlack));
    EXPECT_TRUE(sameColour(at(shot, 73, 16), kBlack));
    EXPECT_TRUE(sameColour(at(shot, 40, 33), kBlack));

    // 0.7 s: the first update past 2867 is the 43rd (2924).
    EXPECT_EQ(turn(cover, 225280), 43);
    // 225280 is 55 x 4096.
    EXPECT_EQ(cover.angle().raw(), 225280);
    EXPECT_EQ(cover.vertexCount(), 9);
    shot = screenShot([&] { cover.Render(); });
    // Angles are taken at the pivot (40, 32) from the leftward horizontal. For example, (12, 28)
    // is 28 px left and 4 px up, about 8 degrees, so it is already erased.
    EXPECT_TRUE(sameColour(at(shot, 12, 28), kBlack));         // 8 degrees
    EXPECT_TRUE(sameColour(at(shot, 12, 10), kBlack));         // 38 degrees
    EXPECT_TRUE(sameColour(at(shot, 30, 3), slfix::kCover3));  // 71 degrees
    EXPECT_TRUE(sameColour(at(shot, 70, 5), slfix::kCover3));

    turn(cover, 266240);
    // Turns add up: 55 + 65 = 120 degrees, which is 491520.
    EXPECT_EQ(cover.angle().raw(), 491520);
    EXPECT_EQ(cover.vertexCount(), 6);
    shot = screenShot([&] { cover.Render(); });
    EXPECT_TRUE(sameColour(at(shot, 30, 5), kBlack));
    EXPECT_TRUE(sameColour(at(shot, 50, 5), kBlack));          // 110 degrees
    EXPECT_TRUE(sameColour(at(shot, 66, 5), slfix::kCover3));  // 134 degrees
    EXPECT_TRUE(sameColour(at(shot, 70, 28), slfix::kCover3));

    turn(cover, 245760);
    // At 180 degrees the whole cover is erased.
    EXPECT_EQ(cover.angle().raw(), 737280);
    shot = screenShot([&] { cover.Render(); });
    for (int y = 0; y < 33; y += 4)
        for (int x = 6; x < 75; x += 4) ASSERT_TRUE(sameColour(at(shot, x, y), kBlack)) << x << "," << y;
}

TEST_F(CoverTest, AngleDuringATurnGrowsFromTheTurnsSoFar) {
    SpeedMeasurerAnimation cover(3);
    turn(cover, 225280);
    // The second turn of 65 degrees starts from the 55 already reached.
    cover.Start(Fixed::fromRaw(2867), Fixed::fromRaw(266240));
    // Half of the turn: (1433 << 12) / 2867 = 2047, x 266240 rounded.
    cover.Update(Fixed::fromRaw(1433));
    // 2047 x 266240 / 4096 = 133055, added to the 225280 from the first turn.
    EXPECT_EQ(cover.angle().raw(), 225280 + 133055);
    EXPECT_EQ(cover.state(), SpeedMeasurerAnimation::STATE_TURNING);
}

TEST_F(CoverTest, FourQuestionGaugeUsesItsOwnPictureAndStandsAt55And90And135And180) {
    SpeedMeasurerAnimation cover(4);
    std::vector<Rgba> shot = screenShot([&] { cover.Render(); });
    EXPECT_TRUE(sameColour(at(shot, 40, 16), slfix::kCover4));
    // Turns of 55, 35, 45 and 45 degrees.
    const int turns[] = {225280, 143360, 184320, 184320};
    const int expected[] = {225280, 368640, 552960, 737280};
    // The count falls by three as 90 and then 135 degrees are reached, and is still 3 at 180.
    const int vertices[] = {9, 6, 3, 3};
    for (int i = 0; i < 4; ++i) {
        turn(cover, turns[i]);
        EXPECT_EQ(cover.angle().raw(), expected[i]) << i;
        EXPECT_EQ(cover.vertexCount(), vertices[i]) << i;
    }
    shot = screenShot([&] { cover.Render(); });
    EXPECT_TRUE(sameColour(at(shot, 70, 28), kBlack));
    // Other counts take the three-question picture.
    for (int count : {2, 3, 5}) {
        SpeedMeasurerAnimation other(count);
        shot = screenShot([&] { other.Render(); });
        EXPECT_TRUE(sameColour(at(shot, 40, 16), slfix::kCover3)) << count;
    }
}

TEST_F(CoverTest, At135DegreesOnlyTheRightCornerIsLeft) {
    SpeedMeasurerAnimation cover(4);
    for (int t : {225280, 143360, 184320}) turn(cover, t);
    // 55 + 35 + 45 = 135 degrees.
    ASSERT_EQ(cover.angle(), Fixed(135));
    const std::vector<Rgba> shot = screenShot([&] { cover.Render(); });
    EXPECT_TRUE(sameColour(at(shot, 70, 28), slfix::kCover4));  // 170 degrees
    EXPECT_TRUE(sameColour(at(shot, 60, 10), kBlack));          // 132 degrees
    EXPECT_TRUE(sameColour(at(shot, 71, 4), slfix::kCover4));   // 138 degrees
}

class MissingPictureTest : public slfix::WidgetTest {
protected:
    // The reports are once per program run: cases run before this one (in
    // a shuffled order) may have reported these names already.
    void SetUp() override {
        slfix::WidgetTest::SetUp();
        // Clears the record of names already reported, so this case sees each report whatever ran
        // before it.
        StagingLight::ForgetReports();
    }
};

TEST_F(MissingPictureTest, WidgetsWithoutPicturesDrawNothingAndTraceEachNameAtMostOnce) {
    // The archive holds only an unrelated file, so every widget picture is missing.
    ui.put("Other/readme.txt", "x");
    ui.pack();
    const std::string out = qzk_test::captureStdout([&] {
        // The second round makes fresh widgets, and those must not report the names again.
        for (int round = 0; round < 2; ++round) {
            CircleAnimation ring;
            WASignalAnimation sign;
            SpeedMeasurerAnimation cover3(3);
            SpeedMeasurerAnimation cover4(4);
            ring.SetOriginPos({Fixed(100), Fixed(100)});
            ring.Show();
            ring.Start(Fixed(1));
            ring.Update(Fixed(0.5f));
            sign.SetPosition(160, 120);
            sign.StartSpark(Fixed(1), Fixed(1));
            cover3.Start(Fixed(1), Fixed(30));
            cover3.Update(Fixed(0.5f));
            const std::vector<Rgba> shot = screenShot([&] {
                ring.Render();
                sign.Render();
                cover3.Render();
                cover4.Render();
            });
            // Every seventh pixel is sampled, and all must be black.
            for (size_t i = 0; i < shot.size(); i += 7) ASSERT_TRUE(sameColour(shot[i], kBlack)) << i;
        }
    });
    for (const char* name :
         {"staging_light_launch_color1\"", "forbid\"", "staging_light_launch_06\"", "staging_light_launch_08b\""}) {
        size_t count = 0;
        // Searching again from at + 1 moves past the occurrence just counted.
        for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << name << "\n" << out;
    }
}

}  // namespace
