// The sample title's crates, static obstacles and picnic tables: their
// records load the pictures from its archive, and the objects of track 0
// stand on the ring's road where their entries' section distances say.
#include <cmath>
#include <vector>

#include "RacingEngine/GamePlay/TrackObject/StaticObstacle.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PicnicTable.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

// Clamps the entry's size at zero and reads only into a non-empty buffer, so a size below zero
// gives an empty vector and no read.
std::vector<uint8_t> fileBytes(int id) {
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(ArcFileManager::size(id), 0)));
    if (!bytes.empty()) ArcFileManager::read(id, bytes.data());
    return bytes;
}

// While both resources are loaded the manager holds four texture records, and none once both are
// released. So release hands back every record that init took.
TEST_F(SampleTitleArchiveTest, TheSampleCratesAndTablesLoadTheirPictures) {
    CrateResources crates;
    PicnicTableResources tables;
    crates.init(manager.get());
    tables.init(manager.get());
    EXPECT_EQ(crates.mRadius, 4096);
    // 2048 is 0.5 with 4096 as one unit.
    EXPECT_EQ(crates.mCenterHeight, 2048);  // height 0 + half the radius
    EXPECT_EQ(crates.mRebornTime, 5 * 4096);
    ASSERT_NE(crates.mTexture, nullptr);
    EXPECT_NE(crates.mTexture->glName(), 0u);
    ASSERT_EQ(crates.mCollectFrames.size(), 2u);
    for (const NTTexture* t : crates.mCollectFrames) EXPECT_NE(t->glName(), 0u);
    // 2048 is again 0.5 in the 4096-per-unit scale.
    EXPECT_EQ(tables.mSlowDownPercent, 2048);
    ASSERT_NE(tables.mTexture, nullptr);
    EXPECT_NE(tables.mPatchEffect, nullptr);
    EXPECT_NE(tables.mSmokeEffect, nullptr);
    EXPECT_EQ(manager->getNumTextureInfo(), 4);
    crates.release();
    tables.release();
    EXPECT_EQ(manager->getNumTextureInfo(), 0);
}

TEST_F(SampleTitleArchiveTest, TheSampleCratesObstaclesAndTablesStandOnTheRing) {
    TrackInfo ring;
    ASSERT_TRUE(ring.prepare(fileBytes(1), fileBytes(2)));
    // The global track points at this local ring for the whole test and is cleared at the end,
    // since the ring does not outlive the function.
    gTrackInfo = &ring;
    qzk_test::Services life;
    life.collisionProcessor();
    // Sub-spaces are built from the ring before the manager creates and places track 0's objects.
    CollisionProcessor::sGetInstance()->initSubSpace();
    Scene scene;
    TrackObjectManager objects;
    objects.init(&scene, 0, manager.get());
    int crates = 0, obstacles = 0, tables = 0;
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* o = objects.getTrackObject(i);
        if (dynamic_cast<VOR_Crate*>(o) != nullptr) {
            // Placed by world values that name the middle of the section,
            // 7.0 across: within 0.1 of that point, the centre 0.5 up.
            const auto* crate = static_cast<VOR_Crate*>(o);
            const fx32 side = 7 * 4096;
            Vector3Fx ground;
            ring.getTrackSection(crate->mTrackSectionIndex)->computeGroundPosition(side, 62669, ground);  // 15.3
            // Only the horizontal distance over x and z is bounded here, by 410 (about 0.1). The
            // height is checked exactly on the next line.
            EXPECT_LT(std::hypot(crate->mPosition.x - ground.x, crate->mPosition.z - ground.z), 410.0) << i;
            EXPECT_EQ(crate->mPosition.y, ground.y + 2048) << i;
            ++crates;
        }
        // Each cast that matches adds 1 to its counter, so one pass counts every kind.
        obstacles += dynamic_cast<StaticObstacle*>(o) != nullptr;
        tables += dynamic_cast<VOR_PicnicTable*>(o) != nullptr;
    }
    EXPECT_EQ(crates, 3);
    EXPECT_EQ(obstacles, 2);
    EXPECT_EQ(tables, 2);
    // Teardown runs in reverse order: objects go while the collision processor and gTrackInfo
    // still exist, then the services stop, then the global is cleared.
    objects.release();
    life.stopAll();
    gTrackInfo = nullptr;
}

}  // namespace
