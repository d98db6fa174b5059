// A kart following the generated square ring through its behaviour: the
// laps counted match the times it drove out of the start section in the
// race direction (the first exit at the start not counted), at several
// speeds and lanes, in both race directions.
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace kartfix {

TEST_F(KartTest, ARingDrivenRoundCountsEveryStartLineCrossing) {
    ASSERT_TRUE(loadTree());
    loadTrack(squareRing());  // sections of 10.0, half width 3.0
    struct Case {
        fx32 speed, side;
    };
    // Up to 3.75 a frame of 1/32 s, on the middle, outer and inner lanes.
    const Case cases[] = {{25 * 4096, 0},      {25 * 4096, 10240}, {25 * 4096, -10240}, {60 * 4096, 10240},
                          {60 * 4096, -10240}, {120 * 4096, 0},    {120 * 4096, 10240}, {120 * 4096, -10240}};
    for (bool reversed : {false, true}) {
        GameLogicData::sm_instance->getRaceSettings().mReverse = reversed ? 1 : 0;
        for (const Case& c : cases) {
            Car& k = kart(0, Car::TYPE_PLAYER);
            k.setStartPosition(track->section(0), 4096, c.side, False);
            k.getTrackPosition()->mLane.reset();
            VORCarBehavior& b = k.mBehavior;
            const LaneOnTrack& lane = k.getTrackPosition()->mLane;
            int exits = 0;
            for (int f = 0; f < 4000 && exits < 5; ++f) {
                const int from = lane.mSection->mId;
                // Steered along the lane in the race direction, as a driver keeping to it.
                b.mCarDir = b.mVelocityDir = reversed ? -lane.mLaneDirection : lane.mLaneDirection;
                b.mSpeed = c.speed;
                b.update(128);
                // The sections left on the way in the race direction (one
                // update crosses at most two boundaries).
                const int steps = (reversed ? from - lane.mSection->mId : lane.mSection->mId - from) & 3;
                for (int n = 0; n < steps; ++n)
                    if (((reversed ? from - n : from + n) & 3) == 0) ++exits;
                ASSERT_EQ(lane.mLapCount, exits > 0 ? exits - 1 : 0)
                    << reversed << " " << c.speed << " " << c.side << " frame " << f;
            }
            EXPECT_EQ(exits, 5) << reversed << " " << c.speed << " " << c.side;
            EXPECT_EQ(lane.mLapCount, 4) << reversed << " " << c.speed << " " << c.side;
        }
    }
    GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
}

}  // namespace kartfix
