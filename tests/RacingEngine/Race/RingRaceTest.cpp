// Six test karts racing on a ring through the ready, go and finish stages
// of the race rules: nobody moves before the start, a faster CPU kart
// finishing its laps first does not end the race, the player's last lap
// ends it in that frame, and the finish stage drives on with frozen ranks.
#include <vector>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"
#include "tests/RacingEngine/Race/RaceKit.h"

namespace {

constexpr fx32 kFrame = 4096 / 60;

class RingRaceTest : public kartfix::KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        const int ids[5] = {1, 2, 3, 4, 5};
        ASSERT_TRUE(loadRaceTree(ids));
        RaceSettings& s = GameLogicData::sm_instance->getRaceSettings();
        s.mLapNum = 3;
        loadTrack(squareRing());  // a lap of 40.0
        scene.mRace = &mrace;
        ASSERT_TRUE(mrace.init(&scene, nullptr));
        qzk_test::captureStdout([this] { mrace.loadCars(CarDriverInfo::DriverType(0), nullptr); });
    }
    void TearDown() override {
        mrace.release();
        KartTest::TearDown();
    }
    int laps(int carIndex) const { return mrace.getCar(carIndex)->getTrackPosition()->mLane.mLapCount; }
    int moves(int carIndex) const { return racekit::testKart(mrace.getCar(carIndex))->mMoves; }

    // The player at 20.0 a second, CPU kart 1 twice as fast, the rest slower.
    racekit::TestKartFactory factory{{20, 40, 10, 12, 14, 16}};
    MultiPlayerRace mrace;
};

TEST_F(RingRaceTest, TargetDistanceGoesTheShorterWayRoundTheRing) {
    // A lap of 40.0: from 5.0 to 35.0 is 10.0 backwards across the start
    // line, from 35.0 to 5.0 10.0 forwards; 20.0 either way crosses it.
    struct Case {
        int la, lb, expected;
    } cases[] = {{5, 35, -10}, {35, 5, 10}, {10, 30, -20}, {30, 10, 20}, {10, 25, 15}};
    for (const Case& c : cases) {
        mrace.getCar(0)->getTrackPosition()->mLane.mLapDistance = c.la * 4096;
        mrace.getCar(1)->getTrackPosition()->mLane.mLapDistance = c.lb * 4096;
        EXPECT_EQ(scene.getTargetDistance(mrace.getCar(0), mrace.getCar(1)), c.expected * 4096) << c.la << " " << c.lb;
    }
}

TEST_F(RingRaceTest, SixKartsRunTheThreeStages) {
    ASSERT_EQ(mrace.getCarNum(), 6);
    for (Car* c : mrace.mCars) ASSERT_NE(racekit::testKart(c), nullptr);

    mrace.NotifyRaceReadyStageBegin();
    // Overtaking karts pass through each other: no impact cue, so no audio
    // device is needed.
    for (Car* c : mrace.mCars) c->mCollidable = False;
    // The test karts drive themselves when the collision processor moves
    // them; their own controllers and behaviours stay out.
    for (Car* c : mrace.mCars) c->setDelegated(True, 0);
    for (int f = 0; f < 30; ++f) mrace.UpdateRaceReadyStage(kFrame);
    mrace.NotifyRaceReadyStageEnd();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(moves(i), 0) << i;

    mrace.NotifyRaceGoStageBegin();
    int frame = 0, cpuDoneFrame = -1, lastPlayerLaps = laps(0);
    while (!mrace.isRaceOver() && frame < 2000) {
        mrace.UpdateRaceGoStage(kFrame);
        ++frame;
        if (cpuDoneFrame < 0 && laps(1) >= 3) cpuDoneFrame = frame;
        if (!mrace.isRaceOver()) {
            EXPECT_LT(laps(0), 3) << frame;
            lastPlayerLaps = laps(0);
        }
    }
    ASSERT_TRUE(mrace.isRaceOver());
    EXPECT_EQ(lastPlayerLaps, 2);  // the frame before the end
    EXPECT_EQ(laps(0), 3);         // the ending frame
    ASSERT_GT(cpuDoneFrame, 0);
    EXPECT_LT(cpuDoneFrame, frame);        // the CPU kart was done first and the race went on
    EXPECT_EQ(mrace.getCar(1)->mRank, 1);  // the fastest kart leads
    mrace.NotifyRaceGoStageEnd();

    mrace.NotifyRaceFinishStageBegin();
    std::vector<int> ranks, movesBefore;
    for (int i = 0; i < 6; ++i) ranks.push_back(mrace.getCar(i)->mRank), movesBefore.push_back(moves(i));
    for (int f = 0; f < 600; ++f) mrace.UpdateRaceFinishStage(kFrame);
    mrace.NotifyRaceFinishStageEnd();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mrace.getCar(i)->mRank, ranks[std::size_t(i)]) << i;
        EXPECT_EQ(moves(i), movesBefore[std::size_t(i)] + 600) << i;
    }
    EXPECT_GE(laps(2), 3);  // the slowest kart drove on to the lap count
}

}  // namespace
