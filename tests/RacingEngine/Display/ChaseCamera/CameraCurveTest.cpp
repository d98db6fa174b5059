// The chase camera's curve cameras and placement helpers: the start-line
// curve after its delay, percent-time and race-end curves of duration 0,
// the race-end side at |a| = 90, the curve target between the leader and
// the last kart, an empty curve, and smoothPosition's arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Display/ChaseCamera/ChaseCameraFixture.h"

namespace chasecam {
namespace {

constexpr const char* kDivisionTrace = "Error! Division by zero!!!";

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class CameraCurveTest : public ChaseCameraTest {
protected:
    // One go-stage frame; its trace output.
    std::string frame() {
        return qzk_test::captureStdout([this] { cam().update(kFrame); });
    }

public:
    void frameOf(Car& car) { car.mCameraBehavior->update(kFrame); }
};

TEST_F(CameraCurveTest, AStartLineCurveOfDelayZeroStartsTheNextFrame) {
    ASSERT_TRUE(startRace(squareRing()));
    lane().mWhichSide = TrackShape::ES_Left;
    cam().reset(True);
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_STARTLINE);
    EXPECT_EQ(cam().mMode, CameraBehavior::CM_INERTIA);
    EXPECT_EQ(cam().mCurve, &cam().mStartLineLeft);
    frame();
    EXPECT_EQ(cam().mMode, CameraBehavior::CM_POSITIONCURVE);
    // The curve lifts the eye 2.0 above the kart.
    EXPECT_EQ(raceCamera.position.y, player().mPosition.y + 2 * kOne);
}

TEST_F(CameraCurveTest, TheStartLineSideAndItsDuration) {
    ASSERT_TRUE(startRace(squareRing()));
    struct Case {
        TrackShape::ESide side;
        uint8_t reverse;
        CameraPositionCurve CameraBehavior::*curve;
    } cases[] = {{TrackShape::ES_Left, 0, &CameraBehavior::mStartLineLeft},
                 {TrackShape::ES_Right, 0, &CameraBehavior::mStartLineRight},
                 {TrackShape::ES_Left, 1, &CameraBehavior::mStartLineRight},
                 {TrackShape::ES_Right, 1, &CameraBehavior::mStartLineLeft}};
    for (const Case& c : cases) {
        GameLogicData::sm_instance->getRaceSettings().mReverse = c.reverse;
        lane().mWhichSide = c.side;
        cam().reset(True);
        EXPECT_EQ(cam().mCurve, &(cam().*c.curve)) << c.side << " " << int(c.reverse);
        // The count-down reads the duration of the kart's side, whatever the direction.
        EXPECT_EQ(cam().getStartLineCameraDuration(), c.side == TrackShape::ES_Right ? 3 * kOne : 2 * kOne);
    }
}

TEST_F(CameraCurveTest, APercentTimeCurveOfDurationZeroRunsTwoFramesThenInertia) {
    CameraSource source;
    source.startLeft.percent = true;
    source.startLeftDuration = "0";
    ASSERT_TRUE(startRace(squareRing(), source));
    lane().mWhichSide = TrackShape::ES_Left;
    cam().reset(True);
    EXPECT_EQ(cam().mStartLineLeft.mMaxTime, 0);
    for (int f = 0; f < 2; ++f) {
        const std::string out = frame();
        EXPECT_EQ(cam().mMode, CameraBehavior::CM_POSITIONCURVE) << f;
        EXPECT_EQ(count(out, kDivisionTrace), 1) << f << out;
    }
    const std::string out = frame();
    EXPECT_EQ(cam().mMode, CameraBehavior::CM_INERTIA);
    EXPECT_EQ(count(out, kDivisionTrace), 0) << out;
}

TEST_F(CameraCurveTest, ARaceEndCurveOfDurationZeroLoopsUntilHeld) {
    CameraSource source;
    source.endLeft.percent = source.endRight.percent = true;
    source.endDuration = "0";
    ASSERT_TRUE(startRace(squareRing(), source));
    cam().beginRaceEnd();
    ASSERT_EQ(cam().mAction, CameraBehavior::CA_RACEEND);
    for (int f = 0; f < 10; ++f) {
        const std::string out = frame();
        EXPECT_EQ(cam().mMode, CameraBehavior::CM_POSITIONCURVE) << f;
        EXPECT_EQ(count(out, kDivisionTrace), 1) << f;
    }
    scene.mCameraHold = True;
    frame();
    frame();
    EXPECT_EQ(cam().mMode, CameraBehavior::CM_INERTIA);
    EXPECT_EQ(cam().mFollowSpeed, 5 * kOne);
    // Ending the curve does not end its action.
    EXPECT_EQ(cam().mAction, CameraBehavior::CA_RACEEND);
    scene.mCameraHold = False;
}

TEST_F(CameraCurveTest, TheRaceEndSideAtANinetyDegreeHeadingIsTheLeftCurve) {
    ASSERT_TRUE(startRace(squareRing()));
    struct Case {
        TrackShape::ESide side;
        fx32 heading;
        bool left;
    } cases[] = {{TrackShape::ES_Left, 90 * kOne, true},
                 {TrackShape::ES_Right, 90 * kOne, true},
                 {TrackShape::ES_Left, -90 * kOne, true},
                 {TrackShape::ES_Right, -90 * kOne, true},
                 {TrackShape::ES_Left, 90 * kOne + 1, false},
                 {TrackShape::ES_Right, 90 * kOne - 1, false},
                 {TrackShape::ES_Left, 0, true},
                 {TrackShape::ES_Right, 180 * kOne, true}};
    for (const Case& c : cases) {
        cam().mAction = CameraBehavior::CA_NONE;
        cam().mPositionType = CameraBehavior::CPT_FAR;
        lane().mWhichSide = c.side;
        behavior().mHeading = c.heading;
        cam().beginRaceEnd();
        EXPECT_EQ(cam().mCurve, c.left ? &cam().mRaceEndLeft : &cam().mRaceEndRight) << c.side << " " << c.heading;
        EXPECT_EQ(cam().mPositionType, CameraBehavior::CPT_NEAR);
        EXPECT_FALSE(cam().mStopAtEnd);
    }
}

// Leader and last kart of a race of carCount karts on one section, then
// on two: the curve eye (2.0 above its target) stands over the lane point
// halfway between them, then over the player's kart.
void checkAimBetweenLeaderAndLast(CameraCurveTest& t, MultiPlayerRace& race, RaceCamera& camera, int carCount) {
    int index = 0;
    Car* first = race.getCarByRank(1, index);
    Car* last = race.getCarByRank(carCount, index);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(first, last);
    LaneOnTrack& a = first->getTrackPosition()->mLane;
    LaneOnTrack& b = last->getTrackPosition()->mLane;
    Car& player = *race.getCar(0);
    LaneOnTrack& lane = player.getTrackPosition()->mLane;
    const TrackSection* section = lane.mSection;
    a.init(section, 2 * kOne, 0);
    b.init(section, 6 * kOne, 0);
    lane.mWhichSide = TrackShape::ES_Left;
    player.mCameraBehavior->reset(True);
    t.frameOf(player);
    ASSERT_EQ(static_cast<CameraBehavior*>(player.mCameraBehavior)->mMode, CameraBehavior::CM_POSITIONCURVE);
    // Forward 4.0 on the centre line: the mean of their ground points.
    const double mx = (a.mGroundPosition.x + b.mGroundPosition.x) / 2.0;
    const double mz = (a.mGroundPosition.z + b.mGroundPosition.z) / 2.0;
    EXPECT_NEAR(camera.position.x, mx, 2);
    EXPECT_NEAR(camera.position.z, mz, 2);

    b.init(section->getNext(), 6 * kOne, 0);
    t.frameOf(player);
    EXPECT_EQ(camera.position.x, player.mPosition.x);
    EXPECT_EQ(camera.position.z, player.mPosition.z);
}

TEST_F(CameraCurveTest, TheCurveAimsBetweenLeaderAndLastOnlyOnOneSection) {
    ASSERT_TRUE(startRace(squareRing()));
    checkAimBetweenLeaderAndLast(*this, mrace, raceCamera, 6);
}

TEST_F(CameraCurveTest, TheLastKartIsTheLastRankOfASmallerRace) {
    // Four karts: the last rank is 4 (rank 6 does not exist).
    ASSERT_TRUE(startRace(squareRing(), {}, 3));
    checkAimBetweenLeaderAndLast(*this, mrace, raceCamera, 4);
}

TEST_F(CameraCurveTest, TheCurveTargetSkipsAMissingRank) {
    ASSERT_TRUE(startRace(squareRing()));
    for (int i = 0; i < mrace.getCarNum(); ++i) mrace.getCar(i)->mRank = 1;  // no kart of rank 6
    lane().mWhichSide = TrackShape::ES_Left;
    cam().reset(True);
    frame();
    ASSERT_EQ(cam().mMode, CameraBehavior::CM_POSITIONCURVE);
    EXPECT_EQ(raceCamera.position.x, player().mPosition.x);
    EXPECT_EQ(raceCamera.position.z, player().mPosition.z);
}

TEST_F(CameraCurveTest, AnEmptyCurveHasMaxTimeZero) {
    ASSERT_TRUE(startRace(squareRing()));
    CameraPositionCurve empty;
    empty.mPercentTime = True;
    empty.mMaxTime = 77;
    cam().setPositionCurveMaxTime(3 * kOne, empty);
    EXPECT_EQ(empty.mMaxTime, 0);
    // A filled one: its last time, scaled by the duration in milliseconds
    // when the times are fractions (0.5 x 3000 = 1500).
    const fx32 t[2] = {0, kOne / 2}, v[2] = {0, 0};
    CameraPositionCurve c;
    c.mX.load(2, t, v);
    cam().setPositionCurveMaxTime(3 * kOne, c);
    EXPECT_EQ(c.mMaxTime, kOne / 2);
    c.mPercentTime = True;
    cam().setPositionCurveMaxTime(3 * kOne, c);
    EXPECT_EQ(c.mMaxTime, 1500 * kOne);
}

TEST(SmoothPositionTest, LandsExactlyOnAxisMovesAndTruncatesOthers) {
    struct Case {
        VecFx32 from, to;
        fx32 speed, dt;
        VecFx32 expected;
    } cases[] = {
        // (0,0,0) to (3,4,0): step 5.0, direction (2458, 3277) after rounding,
        // 20480 x 2458 >> 12 = 12290, 20480 x 3277 >> 12 = 16385.
        {{0, 0, 0}, {3 * kOne, 4 * kOne, 0}, 100 * kOne, kOne, {12290, 16385, 0}},
        // Axis-aligned moves land exactly, in any direction.
        {{kOne, 2 * kOne, 0}, {kOne, 2 * kOne, -7 * kOne}, 100 * kOne, kOne, {kOne, 2 * kOne, -7 * kOne}},
        {{0, 0, 0}, {-5 * kOne, 0, 0}, 100 * kOne, kOne, {-5 * kOne, 0, 0}},
        // A short step: 2.0 a second for 0.5 s along +z.
        {{0, 0, 0}, {0, 0, 10 * kOne}, 2 * kOne, kOne / 2, {0, 0, kOne}},
        // No move.
        {{5, 6, 7}, {5, 6, 7}, kOne, kOne, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        VecFx32 out{};
        CameraBehavior::smoothPosition(c.from, c.to, c.speed, c.dt, out);
        EXPECT_EQ(out.x, c.expected.x);
        EXPECT_EQ(out.y, c.expected.y);
        EXPECT_EQ(out.z, c.expected.z);
    }
}

}  // namespace
}  // namespace chasecam
