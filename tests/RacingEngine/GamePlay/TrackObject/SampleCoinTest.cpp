// The sample title's coins, coin box, mangoes and giraffe: their
// configuration, pictures and models load from its archive, and the coins,
// box and extra coins of track 0 stand on the ring's road where their
// entries name it.
#include <cstdint>
#include <vector>

#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/CoinResource.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBoxResource.h"
#include "RacingEngine/GamePlay/TrackObject/MangoResources.h"
#include "RacingEngine/GamePlay/TrackObject/Path/GiraffeResources.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

// Sizes the buffer from ArcFileManager::size of the entry and fills it with one read, so the
// vector holds the whole archive file `id`.
std::vector<uint8_t> archiveFile(int id) {
    std::vector<uint8_t> bytes(static_cast<size_t>(ArcFileManager::size(id)));
    ArcFileManager::read(id, bytes.data());
    return bytes;
}

// Both resources read their configuration and pictures through the fixture's texture manager.
// Values are fixed point with 4096 as one unit, and a nonzero GL name shows that a picture was
// uploaded rather than only looked up.
TEST_F(SampleTitleArchiveTest, TheSampleCoinsAndCoinBoxLoadTheirPicturesAndModel) {
    CoinResource coins;
    coins.init(manager.get());
    EXPECT_EQ(coins.mRadius, 3072);           // 0.75
    EXPECT_EQ(coins.mCollectFrameTime, 328);  // 0.08
    ASSERT_NE(coins.mTexture, nullptr);
    EXPECT_NE(coins.mTexture->glName(), 0u);
    ASSERT_EQ(coins.mCollectFrames.size(), 2u);
    for (const NTTexture* t : coins.mCollectFrames) EXPECT_NE(t->glName(), 0u);

    ExtraCoinBoxResource box;
    box.init(manager.get());
    EXPECT_EQ(box.mRadius, 4096);
    // In the same scale, 90 * 4096 is 90.0, 10 * 4096 is 10.0 and 2 * 4096 is 2.0.
    EXPECT_EQ(box.mRotateSpeed, 90 * 4096);
    EXPECT_EQ(box.mRespawnTime, 10 * 4096);
    EXPECT_EQ(box.mEffectRadius, 2 * 4096);
    // The box carries a model with one display list, and that list has to be loaded, not only
    // declared.
    ASSERT_EQ(box.mModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(box.mModel.getDisplayList(0)->isLoaded());
    ASSERT_EQ(box.mCollectFrames.size(), 2u);
    for (const NTTexture* t : box.mCollectFrames) EXPECT_NE(t->glName(), 0u);
    // The texture count after both releases shows whether the records that init took went back to
    // the manager.
    coins.release();
    box.release();
    EXPECT_LE(manager->getNumTextureInfo(), 1);  // the model's own texture
}

TEST_F(SampleTitleArchiveTest, TheSampleMangoAndGiraffeLoadTheirPicturesAndShadow) {
    MangoResources mango;
    mango.init(manager.get());
    EXPECT_EQ(mango.mRadius, 4096);
    EXPECT_EQ(mango.mMangoSize, 4096);
    EXPECT_EQ(mango.mBackgroundSize, 4915);  // 1.2
    EXPECT_EQ(mango.mDisappearTime, 2048);
    for (const NTTexture* t : {mango.mMangoTexture, mango.mBackgroundTexture, mango.mDisappearTexture}) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->glName(), 0u);
    }
    // Giraffe init reads the race settings of the game logic data, so the service is started and
    // engine class 2 is set before init runs. The multiplier checked below depends on that class.
    qzk_test::Services logic;
    logic.gameLogicData();
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 2;
    GiraffeResources giraffe;
    giraffe.init(manager.get());
    // The services stop right after init. The values checked next are fields of the resource, so
    // they stay readable afterwards.
    logic.stopAll();
    EXPECT_EQ(giraffe.mRiseSpeed, 4 * 4096);  // up in a second, so a thrown kart is not held
    EXPECT_EQ(giraffe.mTextureHeight, 4 * 4096);
    EXPECT_EQ(giraffe.mIntervalMultiplier, 2458);  // 0.6, the third class
    EXPECT_EQ(giraffe.mCircleRadius, 4914);        // 8192 x 2457 / 4096
    ASSERT_NE(giraffe.mTexture, nullptr);
    EXPECT_NE(giraffe.mTexture->glName(), 0u);
    ASSERT_EQ(giraffe.mShadowModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(giraffe.mShadowModel.getDisplayList(0)->isLoaded());
    mango.release();
    giraffe.release();
    EXPECT_LE(manager->getNumTextureInfo(), 1);  // the shadow model's own texture
}

// Builds a standalone TrackInfo from archive files 1 and 2. Track 0's entries are then read
// straight from the mounted resource tree, so the check is on the sample data itself and no
// manager takes part.
TEST_F(SampleTitleArchiveTest, TheSampleCoinsStandOnTheRingsRoad) {
    TrackInfo ring;
    ASSERT_TRUE(ring.prepare(archiveFile(1), archiveFile(2))) << ring.getLoadError();
    const SResource* track0 = SResources::sResource->getRoot()
                                  ->getResource(MemberName("tracks"))
                                  ->getResourceArray(MemberName("trackarray"))[0];
    const SArray<SResource*> entries =
        track0->getResource(MemberName("trackobject"))->getResourceArray(MemberName("alltrackobjects"));
    int coins = 0;
    for (int i = 0; i < entries.getLength(); ++i) {
        const SResource* e = entries[i];
        const int type = e->getInt32(MemberName("type"));
        // Only entries of types 24, 25 and 26 are checked; every other entry is skipped and not
        // counted.
        if (type < 24 || type > 26) continue;
        ++coins;
        const int section = e->getInt32(MemberName("tracksectionindex"));
        // The index has to lie in 0 to getNumSections() - 1 before it fetches a section, and
        // ASSERT stops the test there instead of reading past the ring.
        ASSERT_GE(section, 0);
        ASSERT_LT(section, ring.getNumSections());
        Vector3Fx road;
        // Rebuilds the road point from the entry's side and forward distances inside its own
        // section.
        ring.getTrackSection(section)->computeGroundPosition(e->getFx32(MemberName("sidedistance")),
                                                             e->getFx32(MemberName("fowarddistance")), road);
        // The world point the coin is drawn at is the road point it is
        // filed under, within a tenth of a unit.
        EXPECT_NEAR(e->getFx32(MemberName("worldside")), road.x, 410) << "entry " << i;
        EXPECT_NEAR(e->getFx32(MemberName("worldheight")), road.z, 410) << "entry " << i;
    }
    // Track 0 holds nine entries of these three types. A change to the sample's coin list shows up
    // here first.
    EXPECT_EQ(coins, 9);
}

}  // namespace
