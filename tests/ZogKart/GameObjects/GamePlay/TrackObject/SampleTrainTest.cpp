// The sample title's trains follow their paths: on the ring (tracks 1 and
// 9, files 1 and 2) and the hexagon (tracks 4 and 12, files 112 and 113)
// loaded from the built archive, the train made by the track-object manager
// from the title's tree drives round its loop by the border of section 0
// for a minute of frames: it reaches each point of its path in turn, again
// and again, and never stands still for a second. (A train steers straight
// on towards a point straight behind it, so a path that runs to and fro
// along one line takes it to the end of the section, where it stands.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Train.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"

namespace sample_train_test {

using samplefix::SampleTitleArchiveTest;

constexpr fx32 kSixtieth = 4096 / 60;

std::vector<uint8_t> readFile(int id) {
    const int32_t size = ArcFileManager::size(FileId(id));
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    if (size > 0) ArcFileManager::read(FileId(id), bytes.data());
    return bytes;
}

struct TrainTrack {
    int track;
    int display, collision;  // the track's files
};

TEST_F(SampleTitleArchiveTest, SampleTrainsDriveRoundTheirPaths) {
    qzk_test::Services banks;
    banks.figureBanks();
    WordGameTrackObjects::Register();
    for (const TrainTrack& t :
         {TrainTrack{1, 1, 2}, TrainTrack{9, 1, 2}, TrainTrack{4, 112, 113}, TrainTrack{12, 112, 113}}) {
        objkit::Ring ring(8);
        ring.mInfo.release();
        ASSERT_TRUE(ring.mInfo.prepare(readFile(t.display), readFile(t.collision))) << t.track;
        CollisionProcessor::sGetInstance()->initSubSpace();
        objkit::RingRace race(ring);
        const std::string out = qzk_test::captureStdout([&] { race.loadObjects(t.track, manager.get()); });
        Train* train = nullptr;
        for (int i = 0; i < race.objects().getTrackObjectNum(); ++i)
            if (race.objects().getTrackObject(i)->getClass() == ECO_Train)
                train = static_cast<Train*>(race.objects().getTrackObject(i));
        ASSERT_NE(train, nullptr) << t.track << "\n" << out;
        race.objects().reset(-1);
        ASSERT_NE(train->mPathInfo, nullptr) << t.track;
        const ObstaclePathInfo& path = *train->mPathInfo;
        // A minute: the cursor's moves to the next point, the longest the
        // train stayed within 0.1 of one place, the frames it spent outside
        // section 0 or off the border.
        int moves = 0;
        long still = 0, longestStill = 0, away = 0;
        Vector3Fx place = train->mPosition;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const ObstaclePathPoint* target = path.getTargetPoint();
            CollisionProcessor::sGetInstance()->update(kSixtieth);
            race.objects().update(kSixtieth);
            if (path.getTargetPoint() != target) {
                // Always on to the next point of the path, after the last the first.
                EXPECT_EQ(path.getTargetPoint(), target == path.mLast ? path.mFirst : target + 1) << frame;
                ++moves;
            }
            if (train->mPosition.distance(place) < 410) {
                longestStill = std::max(longestStill, ++still);
            } else {
                place = train->mPosition;
                still = 0;
            }
            const CarOnTrack* on = train->getTrackPosition();
            if (on->mLane.mSection->mId != 0 || on->mLane.mSideDistance <= 5 * 4096) ++away;
        }
        // It keeps to section 0, by the border (the road reaches 8.0).
        EXPECT_EQ(away, 0) << t.track;
        // The loop is about 30 long and the train runs 3.0 a second: six
        // rounds or so, each point reached each round.
        EXPECT_GE(moves, 4 * path.mPointCount) << t.track;
        EXPECT_LT(longestStill, 60) << t.track;
        race.objects().release();
    }
    WordGameTrackObjects::Withdraw();
}

}  // namespace sample_train_test
