// The computer karts' lane and path following on generated tracks: hop
// markers, passing a kart close ahead, the search range, forced turns,
// forks, the twice-a-frame lane tuning, the steering factor, the way-point
// speed limits, the nearest-path search and tracks without way points or
// links (open chains).
#include <cmath>

#include "RacingEngine/Car/Controller/CpuCarController.h"
#include "RacingEngine/Car/Controller/EndRaceCarController.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace kartfix {
namespace {

constexpr fx32 kCpuDt = 128;

class CpuTest : public KartTest {
protected:
    void TearDown() override {
        controllers.clear();
        KartTest::TearDown();
    }
    // A ring of 12 sections with paths 1 to 4; options may be changed first.
    void ring(trackgen::Options o = ringOptions()) { loadTrack(o); }
    static trackgen::Options ringOptions() {
        trackgen::Options o;
        o.sections = 12;
        o.radius = 40.0;
        o.aiPaths = true;
        return o;
    }
    // A computer kart placed forward units into section, side units off
    // the middle, with a lane controller of its own.
    CpuCarController& cpu(int index, int section, double forward, double side = 0) {
        Car& k = kart(index, Car::TYPE_CPU);
        place(k, section, forward, side);
        controllers.push_back(std::make_unique<CpuCarController>(&k.mBehavior, &k));
        return *controllers.back();
    }
    void place(Car& k, int section, double forward, double side) {
        k.getTrackPosition()->init(track->section(section), trk::fx(forward), trk::fx(side));
        k.mBehavior.reset();
    }
    static void reverse(bool on) { GameLogicData::sm_instance->getRaceSettings().mReverse = on ? 1 : 0; }
    static VORCarAction& incoming(CpuCarController& c) { return c.getBehavior()->mIncomingAction; }
    static const LaneOnTrack& lane(const Car& k) { return k.getTrackPosition()->mLane; }

    std::vector<std::unique_ptr<CpuCarController>> controllers;
};

TEST_F(CpuTest, HopMarkersHopThenHoldAndLeavingClearsTheHop) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 3, 4.0);
    const int here = lane(*c.getCar()).mSection->mId;
    struct Case {
        int16_t marker;
        bool hops;
        int steering;
    };
    const Case cases[] = {{0, true, 2}, {3, true, 1}, {-5, true, 2}, {5, true, 1}, {6, false, 0}, {-6, false, 0}};
    for (const Case& k : cases) {
        track->edit(here)->mHopMarker = k.marker;
        c.mHopping = 0;
        incoming(c).reset();
        c.tuneSpeed();
        if (!k.hops) {
            EXPECT_EQ(incoming(c).mAction & 0xD, VORCarAction::ACCELERATE) << k.marker;
            EXPECT_EQ(c.mHopping, 0) << k.marker;
            continue;
        }
        EXPECT_EQ(incoming(c).mAction, VORCarAction::HOP) << k.marker;
        EXPECT_EQ(incoming(c).mSteering, k.steering) << k.marker;
        incoming(c).reset();
        c.tuneSpeed();  // the second frame on the marker holds the hop
        EXPECT_EQ(incoming(c).mAction, VORCarAction::ACCELERATE_HOLD) << k.marker;
        EXPECT_EQ(c.mHopping, 1) << k.marker;
    }
    // Off the marker: accelerate, the hop cleared.
    track->edit(here)->mHopMarker = 0;
    c.mHopping = 0;
    c.tuneSpeed();
    track->edit(here)->mHopMarker = TrackSection::kNoHopMarker;
    incoming(c).reset();
    c.tuneSpeed();
    EXPECT_EQ(c.mHopping, 0);
    EXPECT_NE(incoming(c).mAction & VORCarAction::ACCELERATE, 0);
    EXPECT_EQ(incoming(c).mAction & (VORCarAction::HOP | VORCarAction::ACCELERATE_HOLD), 0);
}

TEST_F(CpuTest, AReversedRaceReadsTheMarkerOfThePreviousSection) {
    ASSERT_TRUE(loadTree());
    ring();
    reverse(true);
    CpuCarController& c = cpu(0, 5, 4.0);
    const TrackSection* here = lane(*c.getCar()).mSection;
    track->edit(here->getPrev()->mId)->mHopMarker = 1;
    c.tuneSpeed();
    EXPECT_EQ(incoming(c).mAction, VORCarAction::HOP);
    EXPECT_EQ(incoming(c).mSteering, 1);
}

TEST_F(CpuTest, AKartCloseAheadIsPassedOnTheWiderSide) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 4, 1.0);
    Car& other = kart(1, Car::TYPE_CPU);
    place(other, 4, 6.0, 0);
    LaneOnTrack& own = c.getCar()->getTrackPosition()->mLane;
    LaneOnTrack& ahead = other.getTrackPosition()->mLane;
    const TrackSection* S = track->section(4);
    // Side ratios (raw) of the kart ahead and this kart, and the target:
    // (100 r + 100) >> 1 when the kart ahead hugs the left border, (100 r -
    // 100) >> 1 at the right one, else the wider side's middle.
    struct Case {
        fx32 other, own, target;
    };
    const Case cases[] = {
        {-2867, 0, 61450},                        // -0.7: (-286700 + 409600) >> 1
        {2867, 0, -61450},                        // 0.7: (286700 - 409600) >> 1
        {-1000, -2000, (-100000 - 409600) >> 1},  // this kart further left: pass on the left
        {-1000, 0, (-100000 + 409600) >> 1},      // this kart further right: pass on the right
        {1001, 1001, (100100 + 409600) >> 1},     // side by side: the right
        {-2457, 0, (-245700 + 409600) >> 1},      // -0.5999 lies inside -60.0: the side rule
    };
    for (const Case& k : cases) {
        ahead.mSideFactor = k.other;
        own.mSideFactor = k.own;
        c.mExpectedFactor = 12345;
        c.tuneLaneByWayPoint(0, S, False);
        EXPECT_EQ(c.mExpectedFactor, k.target) << k.other << " " << k.own;
    }
    // At exactly the near range (10.0) the way point is aimed at instead.
    ahead.mLapDistance = own.mLapDistance + 10 * 4096;
    ahead.mSideFactor = -2867;
    c.mExpectedFactor = 12345;
    c.tuneLaneByWayPoint(0, S, False);
    EXPECT_NE(c.mExpectedFactor, 61450);
    EXPECT_NE(c.mExpectedFactor, 12345);
}

TEST_F(CpuTest, TheSearchRangeIsStrict) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 2, 1.0);
    Car& other = kart(1, Car::TYPE_CPU);
    place(other, 8, 1.0, 0);
    const fx32 from = lane(*c.getCar()).mLapDistance;
    other.getTrackPosition()->mLane.mLapDistance = from + 50 * 4096;
    fx32 range = 50 * 4096;
    EXPECT_EQ(c.getAheadCar(range), nullptr);
    EXPECT_EQ(range, 50 * 4096);
    other.getTrackPosition()->mLane.mLapDistance = from + 50 * 4096 - 1;
    EXPECT_EQ(c.getAheadCar(range), &other);
    EXPECT_EQ(range, 50 * 4096 - 1);
}

TEST_F(CpuTest, OnAReversedRaceTheKartAheadInDrivingDirectionIsPassed) {
    ASSERT_TRUE(loadTree());
    ring();
    reverse(true);
    CpuCarController& c = cpu(0, 6, 5.0);
    Car& other = kart(1, Car::TYPE_CPU);
    place(other, 6, 1.0, 0);
    LaneOnTrack& ahead = other.getTrackPosition()->mLane;
    ahead.mLapDistance = lane(*c.getCar()).mLapDistance - 4 * 4096;  // 4.0 ahead when driving back
    ahead.mSideFactor = -2867;
    c.getCar()->getTrackPosition()->mLane.mSideFactor = 0;
    c.tuneLaneByWayPoint(0, track->section(6), True);
    EXPECT_EQ(c.mExpectedFactor, 61450);
    // The same kart 4.0 behind in driving direction is not swerved round.
    ahead.mLapDistance = lane(*c.getCar()).mLapDistance + 4 * 4096;
    c.tuneLaneByWayPoint(0, track->section(6), True);
    EXPECT_NE(c.mExpectedFactor, 61450);
}

TEST_F(CpuTest, AForcedTurnSteersFullyAtFortyForItsTime) {
    ASSERT_TRUE(loadTree());
    ring();
    struct Case {
        fx32 side;
        int steering;
        bool accelerates;
    };
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {5, 0, false}};
    int index = 0;
    for (const Case& k : cases) {
        CpuCarController& c = cpu(index++, 3, 2.0);
        Car& car = *c.getCar();
        car.mLaneHint = 1;
        car.mLaneSide = k.side;
        c.getBehavior()->mSteerFactor = 777;
        c.targetApproachSteering(kCpuDt, 0, c.mSteeringGain, CpuCarController::SA_NONE);
        EXPECT_EQ(incoming(c).mSteering, k.steering);
        EXPECT_EQ((incoming(c).mAction & VORCarAction::ACCELERATE) != 0, k.accelerates);
        EXPECT_EQ(c.getBehavior()->mSteerFactor, k.accelerates ? 4096 : 777);
        EXPECT_EQ(c.mTurnTime, 1296);
        EXPECT_EQ(car.mLaneHint, 0);
        EXPECT_EQ(c.getBehavior()->mSpeed, 40 * 4096);
        // 1296 / 128 = 10.1: eleven more frames turn; the timer floors at 0.
        int turning = 0;
        for (int f = 0; f < 20 && c.mTurnTime > 0; ++f) {
            incoming(c).reset();
            c.getBehavior()->mSpeed = 0;
            c.targetApproachSteering(kCpuDt, 0, c.mSteeringGain, CpuCarController::SA_NONE);
            ++turning;
            EXPECT_EQ(incoming(c).mSteering, k.steering);
            EXPECT_EQ(c.getBehavior()->mSpeed, 40 * 4096);
            EXPECT_GE(c.mTurnTime, 0);
        }
        EXPECT_EQ(turning, 11);
        EXPECT_EQ(c.mTurnTime, 0);
    }
}

TEST_F(CpuTest, LaneTuningRunsTwiceAFrameAndOnceWhileJumping) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 3, 2.0);
    c.mTurnTime = 1000;
    c.update(kCpuDt);  // the zero step leaves the timer, the frame step takes dt
    EXPECT_EQ(c.mTurnTime, 872);
    for (uint32_t bit : {VORCarBehavior::CBS_JUMP, VORCarBehavior::CBS_DRIFT}) {
        c.getBehavior()->mStatus = bit;
        c.update(kCpuDt);
        EXPECT_EQ(c.mTurnTime, 872) << bit;
    }
    // The end-race autopilot drives the same way and counts its time.
    Car& k = kart(1, Car::TYPE_PLAYER);
    place(k, 5, 2.0, 0);
    EndRaceCarController autopilot(&k.mBehavior, &k);
    EXPECT_EQ(autopilot.getControllerType(), CarController::CONTROLLER_ENDRACE);
    autopilot.mTurnTime = 1000;
    autopilot.update(kCpuDt);
    autopilot.update(kCpuDt);
    EXPECT_EQ(autopilot.mTurnTime, 1000 - 2 * kCpuDt);
    EXPECT_EQ(autopilot.mTimeSinceFinish, 2 * kCpuDt);
}

TEST_F(CpuTest, TheSteeringFactorGrowsWithTheAngleToTheAim) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 3, 2.0);
    const LaneOnTrack& l = lane(*c.getCar());
    const double ax = l.mLaneDirection.x / 4096.0, az = l.mLaneDirection.z / 4096.0;
    for (double degrees : {13.0, 30.0, -13.0, -30.0}) {
        // The body turned by degrees about the up axis from the lane; the
        // kart on the target line, so the aim is the lane direction.
        const double r = degrees * M_PI / 180.0;
        VORCarBehavior& b = *c.getBehavior();
        b.mCarDir =
            Vector3Fx(trk::fx(ax * std::cos(r) + az * std::sin(r)), 0, trk::fx(-ax * std::sin(r) + az * std::cos(r)));
        incoming(c).reset();
        const fx32 own = l.mSideFactor * 100;
        c.targetApproachSteering(0, own, c.mSteeringGain, CpuCarController::SA_NONE);
        EXPECT_NEAR(b.mSteerFactor / 4096.0, 20.0 * (1.0 - std::cos(r)), 0.01) << degrees;
        // Steer back toward the lane: the side of (aim x body).y.
        const double cross = az * (b.mCarDir.x / 4096.0) - ax * (b.mCarDir.z / 4096.0);
        EXPECT_EQ(incoming(c).mSteering, cross > 0 ? 2 : 1) << degrees;
        EXPECT_NE(incoming(c).mAction & VORCarAction::ACCELERATE, 0);
    }
}

TEST_F(CpuTest, WayPointsSetAndClearTheSpeedLimit) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 0, 3.0);
    VORCarBehavior& b = *c.getBehavior();
    // Way point i of a path carries state i % 3 and limit 10.0 x (i + 1):
    // section 1 sets 20.0, section 2 clears it (-1.0), section 3 leaves it.
    const fx32 expected[] = {20 * 4096, -4096, 999, 50 * 4096};
    for (int s = 1; s <= 4; ++s) {
        place(*c.getCar(), s, 3.0, 0);
        b.mMaxSpeedOverride = 999;
        c.tuneLane(0);
        EXPECT_EQ(b.mMaxSpeedOverride, expected[s - 1]) << s;
        EXPECT_EQ(c.mAIPath.mTarget->mSectionId, s);
    }
}

TEST_F(CpuTest, AtAForkTheBranchOfTheCurrentPathIsFollowed) {
    ASSERT_TRUE(loadTree());
    trackgen::Options o = ringOptions();
    o.fork = 5;
    ring(o);
    ASSERT_TRUE(track->section(4)->hasFlag(TrackSection::EF_AIFork));
    const TrackSection* first = track->section(4)->mNextLeft;
    const TrackSection* second = track->section(4)->mNextRight;
    ASSERT_NE(first, second);
    CpuCarController& c = cpu(0, 3, 8.0);
    Car& k = *c.getCar();
    const Vector3Fx body = k.mBehavior.mCarDir;
    // Neither branch carries the current path: accelerate, no steering.
    track->edit(first->mId)->mAIPathMask = 0;
    track->edit(second->mId)->mAIPathMask = 0;
    incoming(c).reset();
    c.update(kCpuDt);
    EXPECT_EQ(incoming(c).mAction, VORCarAction::ACCELERATE);
    EXPECT_EQ(incoming(c).mSteering, 0);
    // The path on either branch: the kart steers (toward the next
    // section, which turns with the ring).
    for (const TrackSection* branch : {first, second}) {
        track->edit(first->mId)->mAIPathMask = branch == first ? 0x2 : 0;
        track->edit(second->mId)->mAIPathMask = branch == second ? 0x2 : 0;
        k.mBehavior.mCarDir = body;
        incoming(c).reset();
        c.update(kCpuDt);
        EXPECT_NE(incoming(c).mSteering, 0) << branch->mId;
        EXPECT_EQ(incoming(c).mAction, VORCarAction::ACCELERATE) << branch->mId;
    }
}

TEST_F(CpuTest, TheNearestPathIsSearchedAmongPathsOneToFourOnly) {
    ASSERT_TRUE(loadTree());
    ring();
    TrackSection* s = track->edit(2);
    struct Case {
        uint8_t mask;
        int n;
        uint32_t path;
    };
    const Case cases[] = {
        {0x0F, 2, 3}, {0x03, 2, 1}, {0x08, 1, 4},
        {0x01, 4, 1}, {0x00, 2, 0}, {0x02, -1, 2},  // a gate walk on path 0 asks below path 1: only 1..4 count
        {0x01, 0, 1}, {0x10, 4, 0},                 // path 5 is never taken
        {0x0F, 4, 3}, {0x08, 5, 4},
    };
    for (const Case& k : cases) {
        s->mAIPathMask = k.mask;
        EXPECT_EQ(CpuCarController::findANearAIPath(s, k.n), k.path) << int(k.mask) << " " << k.n;
    }
}

TEST_F(CpuTest, TheYawHelperIsNeverToBeReached) {
    ASSERT_TRUE(loadTree());
    ring();
    CpuCarController& c = cpu(0, 3, 2.0);
    EXPECT_DEATH(c.calculateCarAngleYaw(), "0");
}

TEST_F(CpuTest, WithoutWayPointsOrLinksTheKartDrivesOnAlongItsLane) {
    ASSERT_TRUE(loadTree());
    // The loader refuses an empty way-point table, so a track without way
    // points reaches the kart as a cursor given none.
    ring();
    CpuCarController& c = cpu(0, 3, 2.0, 2.0);
    c.mAIPath = AIPathInfo();
    c.mAIPath.init(0, nullptr, 2);
    ASSERT_EQ(c.mAIPath.mTarget, nullptr);
    c.mExpectedFactor = 5000;
    for (int f = 0; f < 3; ++f) {
        incoming(c).reset();
        c.update(kCpuDt);
        EXPECT_EQ(c.mExpectedFactor, 0);
        EXPECT_NE(incoming(c).mAction & VORCarAction::ACCELERATE, 0);
    }
    // An open chain: the first section has no previous one, the last no
    // next one, in both race directions.
    controllers.clear();
    race.mCars.clear();
    karts.clear();
    loadTrack(trk::straight(4));
    for (bool reversed : {false, true}) {
        reverse(reversed);
        for (int s : {0, 3}) {
            controllers.clear();
            race.mCars.clear();
            CpuCarController& e = cpu(0, s, s == 0 ? 0.5 : 9.5);
            for (int f = 0; f < 3; ++f) {
                incoming(e).reset();
                e.update(kCpuDt);
                EXPECT_NE(incoming(e).mAction & VORCarAction::ACCELERATE, 0) << reversed << " " << s;
            }
        }
    }
}

}  // namespace
}  // namespace kartfix
