// The sample title's crocodile and shark: its track 0 loaded from the
// built archives with the ring's obstacle paths, the animals made by the
// track-object manager from the title's tree with their figures, and a
// minute of their walking and swimming staying by the road's edge, away
// from the middle where the karts drive.
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathAnimal.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_AIPathCrocodiles.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_Shark.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Track.h"
#include "tests/RacingEngine/Model/SampleTitleFigureTest.h"
#include "tests/Support/Services.h"

namespace {

constexpr fx32 kUnit = 4096;
constexpr fx32 kSixtieth = kUnit / 60;

class SampleAnimalTest : public figfix::SampleTitleFigureTest {
protected:
    void SetUp() override {
        SampleTitleFigureTest::SetUp();
        life.gameLogicData();
        life.atEnd([this] { track.reset(); });
        life.collisionProcessor();
        const SResource* tracks = SResources::sResource->getRoot()->getResource(MemberName("tracks"));
        const SResource* record = tracks->getResource(MemberName("trackarray"), 0)->getResource(MemberName("track"));
        track = std::make_unique<Track>(nullptr, manager.get());
        qzk_test::captureStdout([&] { loaded = track->loadTrack(0, record); });
        ASSERT_TRUE(loaded);
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene.mCollideWorld = &world;
        gScene = &scene;
    }
    void TearDown() override {
        objects.release();
        gScene = nullptr;
        life.stopAll();
        SampleTitleFigureTest::TearDown();
    }
    // Distance of p from the middle line of section (x/z), in units.
    static double sideOf(const Vector3Fx& p, const TrackSection* section) {
        fx32 f = 0, s = 0;
        TrackShape::ESide side = TrackShape::ES_Left;
        LaneOnTrack::get2DPositionOnTrack(p, section, f, s, side);
        return std::abs(s / 4096.0);
    }

    qzk_test::Services life;
    bool loaded = false;
    std::unique_ptr<Track> track;
    CollisionManager world;
    Scene scene;
    TrackObjectManager objects;
};

TEST_F(SampleAnimalTest, OneOfEachFollowsItsPathByTheRoadsEdge) {
    const TrackInfo* info = track->trackInfo();
    // The ring's obstacle paths: the crocodile's two half-turn points and
    // the shark's dive point and half-turn point (then the vendor cart's two
    // and the train's six).
    ASSERT_EQ(info->getObstaclePointCount(), 12);
    const fx32 markers[4] = {PathAnimal::kHalfTurn, PathAnimal::kHalfTurn, PathAnimal::kFullTurn,
                             PathAnimal::kHalfTurn};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(info->getObstaclePoints()[i].mValue1, markers[i]) << i;
    qzk_test::captureStdout([&] { objects.init(&scene, 0, manager.get()); });
    std::map<int, TrackObject*> kinds;
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* o = objects.getTrackObject(i);
        if (o->getClass() == ECO_AIPathCrocodiles || o->getClass() == ECO_Shark) {
            EXPECT_EQ(kinds.count(o->getClass()), 0u) << "one of each";
            kinds[o->getClass()] = o;
        }
    }
    ASSERT_EQ(kinds.size(), 2u);
    auto* croc = static_cast<VOR_AIPathCrocodiles*>(kinds[ECO_AIPathCrocodiles]);
    auto* shark = static_cast<VOR_Shark*>(kinds[ECO_Shark]);
    ASSERT_NE(croc->mPathInfo, nullptr);
    ASSERT_NE(shark->mPathInfo, nullptr);
    EXPECT_EQ(croc->mPathInfo->mPointCount, 2);
    EXPECT_EQ(shark->mPathInfo->mPointCount, 2);
    EXPECT_EQ(croc->mRes.mRadius, kUnit);
    EXPECT_EQ(shark->mRes.mRadius, kUnit);
    for (Animation* a : {&croc->mAnimation, &shark->mAnimation}) {
        EXPECT_TRUE(a->isLoaded());
        EXPECT_NE(a->getModel(), nullptr);
        EXPECT_NE(a->getCurrentAction(), nullptr);
    }
    objects.reset(-1);
    const TrackSection* crocSection = info->getTrackSection(croc->mTrackSectionIndex);
    const TrackSection* sharkSection = info->getTrackSection(shark->mTrackSectionIndex);
    int crocTurns = 0, sharkDives = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const int walking = croc->mWalking, state = shark->mState;
        CollisionProcessor::sGetInstance()->update(kSixtieth);
        objects.update(kSixtieth);
        if (walking == 1 && croc->mWalking == 0) ++crocTurns;
        if (state != VOR_Shark::Idle && shark->mState == VOR_Shark::Idle) ++sharkDives;
        // Both keep to the edge (the road reaches 8.0): a kart driving
        // within 5.0 of the middle never meets one of radius 1.0.
        ASSERT_GT(sideOf(croc->mPosition, crocSection), 6.0) << frame;
        ASSERT_GT(sideOf(shark->mPosition, sharkSection), 6.0) << frame;
    }
    EXPECT_GE(crocTurns, 4);
    EXPECT_GE(sharkDives, 2);
}

}  // namespace
