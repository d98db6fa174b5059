// The sample title's obstacles: the carrousel's, train's and cane's shared
// settings with their models and figure loaded from the built archive, and
// tracks 1 and 9 (the ring) each holding a train on path 4, a cane, a
// carrousel, a water volume and the tutorial finish line.
#include <cmath>
#include <map>
#include <string>

#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Cane.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Carrousel.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Train.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TutorialFinishLine.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WaterVolume.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"

namespace sample_obstacles_test {

using samplefix::SampleTitleArchiveTest;

// Both shared settings are read from the sample title's archive through the fixture's texture
// manager; their init output is captured so that loading messages stay out of the test log.
TEST_F(SampleTitleArchiveTest, SampleObstacleSettingsLoadTheirModels) {
    CarrouselResource carrousel;
    TrainResource train;
    qzk_test::captureStdout([&] {
        carrousel.init(manager.get());
        train.init(manager.get());
    });
    // Figures are fx32 with 4096 as one unit, so 60 * 4096 is 60.0 and a train radius of 4096 is
    // 1.0.
    EXPECT_EQ(carrousel.mRotateSpeed, 60 * 4096);
    // The count is asserted before display list 0 is read, so an empty model stops the test here
    // instead of at the lookup.
    ASSERT_EQ(carrousel.mModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(carrousel.mModel.getDisplayList(0)->isLoaded());
    ASSERT_EQ(carrousel.mRingPanModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(carrousel.mRingPanModel.getDisplayList(0)->isLoaded());
    EXPECT_EQ(train.mSpeed, 3 * 4096);
    EXPECT_EQ(train.mTurnSpeed, 90 * 4096);
    EXPECT_EQ(train.mRadius, 4096);
    ASSERT_EQ(train.mModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(train.mModel.getDisplayList(0)->isLoaded());
    // Both resources are locals and are released by hand once their models have been checked.
    carrousel.release();
    train.release();
}

TEST_F(SampleTitleArchiveTest, SampleTracksOneAndNineHoldEachObstacleAndTheFinishLine) {
    // The word-game kinds must be registered before any track loads, so the entries become these
    // obstacle classes; they are withdrawn only after the inner block has deleted the banks.
    WordGameTrackObjects::Register();
    {
        // The figure banks are needed for the cane's animation model to load.
        qzk_test::Services banks;
        banks.figureBanks();
        // Path 4 of the title's ring, the train's, runs by the border of
        // section 0.
        objkit::Ring ring(8, {{4, 0, 7.5, 4, 0}, {4, 0, 7.5, 14, 0}, {4, 0, 5.5, 14, 0}});
        // Each track gets a fresh race over the same ring, and its objects are released at the end
        // of each pass.
        for (int track : {1, 9}) {
            objkit::RingRace race(ring);
            const std::string out = qzk_test::captureStdout([&] { race.loadObjects(track, manager.get()); });
            std::map<int, TrackObject*> byClass;
            for (int i = 0; i < race.objects().getTrackObjectNum(); ++i) {
                TrackObject* o = race.objects().getTrackObject(i);
                // Jellyfish and their triggers appear several times on these tracks, so they are
                // left out; every other class from ECO_Cane up may appear only once.
                if (o->getClass() >= ECO_Cane && o->getClass() != ECO_JellyFishTrigger && o->getClass() != ECO_JellyFish) {
                    EXPECT_EQ(byClass.count(o->getClass()), 0u) << track << " class " << o->getClass();
                    byClass[o->getClass()] = o;
                }
            }
            // This is asserted, because byClass[...] below would insert a null pointer for a
            // missing class and the casts would then dereference it.
            for (ECollideObjectType c : {ECO_Cane, ECO_Carrousel, ECO_Train, ECO_TutorialFinishLine, ECO_WaterVolume})
                ASSERT_EQ(byClass.count(c), 1u) << track << " class " << c << "\n" << out;

            auto* train = static_cast<Train*>(byClass[ECO_Train]);
            EXPECT_NE(train->mPathInfo, nullptr) << track;
            EXPECT_EQ(train->mRes.mModel.getNumDisplayLists(), 1);
            // The train sits in section 0, where the ring's path 4 entries were placed.
            EXPECT_EQ(train->mTrackSectionIndex, 0);

            auto* carrousel = static_cast<Carrousel*>(byClass[ECO_Carrousel]);
            // The half sizes are 2.0 and 1.0 units, and four corners make the rectangle.
            EXPECT_EQ(carrousel->mHalfWidth, 2 * 4096);
            EXPECT_EQ(carrousel->mHalfLength, 4096);
            EXPECT_EQ(carrousel->mPolygon.getVertexCount(), 4u);

            auto* water = static_cast<WaterVolume*>(byClass[ECO_WaterVolume]);
            EXPECT_EQ(water->mPolygon.getVertexCount(), 4u);
            EXPECT_EQ(static_cast<TutorialFinishLine*>(byClass[ECO_TutorialFinishLine])->mTrackSectionIndex, 7);

            // The cane's figure: its model's part on the stick, whose box
            // (0.3 by 0.3 by 1.5) the cane takes once it is in view.
            auto* cane = static_cast<Cane*>(byClass[ECO_Cane]);
            ASSERT_NE(cane->mAnimation, nullptr);
            ASSERT_TRUE(cane->mAnimation->isLoaded()) << out;
            ASSERT_NE(cane->mAnimation->getModel(), nullptr);
            // The stick part is bound to bone 1 of the cane's figure.
            EXPECT_EQ(cane->mAnimation->getModel()->getSubModel(0).mBones.at(0).mBoneIndex, 1);
            EXPECT_EQ(cane->mRotation, 90 * 4096);
            Camera camera;
            // The arguments in fx32 are 45.0, 5461/4096 (about 1.33), 1.0 and 512.0.
            camera.setPersp(45 * 4096, 5461, 4096, 512 * 4096);
            const Vector3Fx at = cane->mPosition;
            const VecFx32 eye{at.x, at.y + 5 * 4096, at.z + 20 * 4096}, up{0, 4096, 0}, target{at.x, at.y, at.z};
            // The eye stands 5 above and 20 along z from the cane and looks at it, so the cane is
            // in view when it updates.
            MTX_LookAt(&eye, &up, &target, &camera.view);
            CameraManager::mCurrentCamera = &camera;
            cane->update(4096 / 30);
            // The current camera is cleared, because it points at a local that dies with this
            // pass.
            CameraManager::mCurrentCamera = nullptr;
            ASSERT_TRUE(cane->mBoxPlaced);
            // 614 is 0.15 and 3072 is 0.75 in fx32, half of the 0.3 by 0.3 by 1.5 box.
            EXPECT_EQ(cane->mBox.mExtents.x, 614);
            EXPECT_EQ(cane->mBox.mExtents.y, 614);
            EXPECT_EQ(cane->mBox.mExtents.z, 3072);
            race.objects().release();
        }
    }
    // The registration from the start of the test is undone once every race has been released.
    WordGameTrackObjects::Withdraw();
}

}  // namespace sample_obstacles_test
