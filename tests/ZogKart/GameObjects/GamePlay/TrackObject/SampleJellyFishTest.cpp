// The sample title's jellyfish race: the ring's jellyfish paths read from
// the built archive's track images, the shared jellyfish settings with
// their figures, and tracks 1 and 9 holding three jellyfish on those paths
// with two releasing and two freezing triggers; a released jellyfish swims
// the sample ring.
#include <memory>
#include <vector>

#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameObjects/GamePlay/Track/JellyFishPathInfo.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFishTrigger.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

std::vector<uint8_t> readFile(int id) {
    const int32_t size = ArcFileManager::size(FileId(id));
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    if (size > 0) ArcFileManager::read(FileId(id), bytes.data());
    return bytes;
}

TEST_F(SampleTitleArchiveTest, SampleTracksOneAndNineHoldJellyFishOnTheRingsPaths) {
    // The ring of tracks 0 to 3, 9 and 10 (files 1 and 2) as the loaded track.
    qzk_test::Services banks;
    banks.figureBanks();
    objkit::Ring ring(8);
    ring.mInfo.release();
    ASSERT_TRUE(ring.mInfo.prepare(readFile(1), readFile(2)));
    CollisionProcessor::sGetInstance()->initSubSpace();  // the ring's processor, bound anew
    const std::vector<JellyFishPath>& paths = ring.mInfo.getJellyFishPaths();
    ASSERT_EQ(paths.size(), 2u);
    for (const JellyFishPath& p : paths) {
        EXPECT_TRUE(JellyFishPathInfo::isUsable(p)) << p.mPathId;
        EXPECT_EQ(p.mGroups.size(), 4u) << p.mPathId;
    }
    WordGameTrackObjects::Register();
    for (int track : {1, 9}) {
        objkit::RingRace race(ring);
        const std::string out = qzk_test::captureStdout([&] { race.loadObjects(track, manager.get()); });
        // Three jellyfish and four triggers among the track's obstacles.
        const int count = race.objects().getTrackObjectNum();
        ASSERT_GE(count, 7) << track << out;
        EXPECT_EQ(out.find("Error: jelly fish has no path."), std::string::npos) << out;
        std::vector<JellyFish*> fish;
        int releasing = 0, freezing = 0;
        for (int i = 0; i < count; ++i) {
            TrackObject* o = race.objects().getTrackObject(i);
            if (o->getClass() == ECO_JellyFish) fish.push_back(static_cast<JellyFish*>(o));
            if (o->getClass() == ECO_JellyFishTrigger)
                ++(static_cast<JellyFishTrigger*>(o)->getTriggerType() == JellyFishTrigger::Release ? releasing
                                                                                                    : freezing);
        }
        ASSERT_EQ(fish.size(), 3u);
        EXPECT_EQ(releasing, 2);
        EXPECT_EQ(freezing, 2);
        JellyFish& first = *fish[0];
        EXPECT_EQ(first.mRes.mSpeed, 3 * 4096);
        EXPECT_EQ(first.mRes.mMaxBeCatchedTime, 5 * 4096);
        EXPECT_TRUE(first.mSwimAnimation.isLoaded());
        EXPECT_TRUE(first.mSnapAnimation.isLoaded());
        for (JellyFish* f : fish) {
            f->reset();
            ASSERT_NE(f->getPath(), nullptr);
            EXPECT_EQ(f->getState(), JellyFish::Waiting);
        }
        // Released, it swims off along its path (the race settings are not
        // reversed here).
        const Vector3Fx start = first.mPosition;
        first.unfreeze();
        first.update(68);
        for (int i = 0; i < 60; ++i) {
            first.updatePosition(68);
            first.update(68);
        }
        EXPECT_EQ(first.getState(), JellyFish::Swimming);
        // About 3.0 in a second, towards its first target.
        EXPECT_GT(first.mPosition.distance(start), 2 * 4096) << track;
        EXPECT_EQ(first.mPosition, first.getTrackPosition()->mLane.mGroundPosition);
        race.objects().release();
    }
    WordGameTrackObjects::Withdraw();
}

}  // namespace
