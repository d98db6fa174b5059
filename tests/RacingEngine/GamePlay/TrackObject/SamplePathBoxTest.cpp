// The sample title's vendor cart and sliding crate: their records load with
// one model list each, and the cart it places on the ring (the title's own
// ring, read from its archive with its obstacle paths) follows its path
// along the road's border.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Path/SlidingCrateResources.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_VendorCart.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

trk::Bytes archiveFile(int id) {
    trk::Bytes bytes(static_cast<size_t>(std::max(0, ArcFileManager::size(id))));
    if (!bytes.empty()) ArcFileManager::read(id, bytes.data());
    return bytes;
}

TEST_F(SampleTitleArchiveTest, TheSampleCartGlidesAlongItsPathOnTheTitlesRing) {
    qzk_test::Services life;
    qzk_test::captureStdout([&] { life.gameLogicData(); });
    life.collisionProcessor();
    {
        // The title's ring: files 1 and 2 of its engine archive.
        trk::LoadedTrack ring(trk::Images{archiveFile(1), archiveFile(2)});
        ASSERT_TRUE(ring.loaded);
        CollisionProcessor::sGetInstance()->initSubSpace();
        const SResource* track0 = SResources::sResource->getRoot()
                                      ->getResource(MemberName("tracks"))
                                      ->getResourceArray(MemberName("trackarray"))[0];
        const SArray<SResource*> entries =
            track0->getResource(MemberName("trackobject"))->getResourceArray(MemberName("alltrackobjects"));
        std::vector<const SResource*> carts;
        for (int i = 0; i < entries.getLength(); ++i)
            if (entries[i]->getInt32(MemberName("type")) == 4) carts.push_back(entries[i]);
        ASSERT_EQ(carts.size(), 1u);

        VendorCartResource cartRes;
        SlidingCrateResources crateRes;
        cartRes.init(manager.get());
        crateRes.init(manager.get());
        ASSERT_EQ(cartRes.mModel.getNumDisplayLists(), 1);
        EXPECT_TRUE(cartRes.mModel.getDisplayList(0)->isLoaded());
        EXPECT_EQ(cartRes.mBoundingSize, 3 * 4096);
        ASSERT_EQ(crateRes.mModel.getNumDisplayLists(), 1);
        EXPECT_EQ(crateRes.mHeightOffset, 3072);
        {
            VOR_VendorCart cart(&cartRes);
            ASSERT_TRUE(cart.init(carts[0], manager.get()));
            ASSERT_NE(cart.mPathInfo, nullptr);
            EXPECT_EQ(cart.mPathInfo->mPointCount, 2);
            EXPECT_EQ(cart.mSpeed, 2 * 4096);
            // It heads for its first point, then the second, on the border:
            // 5.0 one way, then 10.0 the other.
            const Vector3Fx start = cart.mPosition;
            fx32 farthest = 0;
            for (int frame = 0; frame < 120; ++frame) {
                cart.updatePosition(4096 / 10);
                farthest = std::max(farthest, cart.mPosition.distance(start));
                ASSERT_EQ(cart.mPosition.y, cart.mTravelHeight);
            }
            EXPECT_GT(farthest, 4 * 4096);
        }
        crateRes.release();
    }
}

}  // namespace
