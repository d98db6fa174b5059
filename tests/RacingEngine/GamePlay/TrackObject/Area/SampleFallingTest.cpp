// The sample title's falling rocks: the area it places beside the ring's
// road is accepted there with its objects, the rock and coconut sprites
// load, and the shared shadow model is one list of 4 vertices.
#include <vector>

#include <gtest/gtest.h>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObject.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectEmitter.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/Services.h"

namespace {

using samplefix::SampleTitleArchiveTest;

// Returns the entries of the given type from track 0's alltrackobjects, in array order; the result
// is empty when none match.
std::vector<const SResource*> entriesOfType(int type) {
    const SResource* track0 = SResources::sResource->getRoot()
                                  ->getResource(MemberName("tracks"))
                                  ->getResourceArray(MemberName("trackarray"))[0];
    const SArray<SResource*> entries =
        track0->getResource(MemberName("trackobject"))->getResourceArray(MemberName("alltrackobjects"));
    std::vector<const SResource*> out;
    for (int i = 0; i < entries.getLength(); ++i)
        if (entries[i]->getInt32(MemberName("type")) == type) out.push_back(entries[i]);
    return out;
}

TEST_F(SampleTitleArchiveTest, TheSampleRockAreaDropsItsRocksBesideTheRing) {
    qzk_test::Services life;
    qzk_test::captureStdout([&] { life.gameLogicData(); });
    life.collisionProcessor();
    // The falling resources are static, so they are dropped first and this test's init has to load
    // them.
    VOR_FallingObjectArea::releaseResources();
    const struct {
        int engineClass;
        int count;      // "maxnum" 4 over the class's factor
        fx32 interval;  // 1.5 s times the factor
    } classes[] = {{0, 4, 6144}, {3, 2, 12288}};
    {
        trk::LoadedTrack ring(trk::generate(trackgen::Options{}));
        ASSERT_TRUE(ring.loaded);
        CollisionProcessor::sGetInstance()->initSubSpace();
        const std::vector<const SResource*> areas = entriesOfType(8);
        ASSERT_EQ(areas.size(), 1u);
        for (const auto& c : classes) {
            // Set before init, because init reads the engine class.
            GameLogicData::sm_instance->getRaceSettings().mEngineClass = uint8_t(c.engineClass);
            VOR_FallingObjectArea area;
            ASSERT_TRUE(area.init(areas[0], manager.get()));
            EXPECT_EQ(area.mKind, 0);
            EXPECT_EQ(area.mObjectCount, c.count);
            EXPECT_EQ(area.mInterval, c.interval);
            ASSERT_NE(area.mEmitter, nullptr);
            EXPECT_EQ(area.mEmitter->mObjectCount, c.count);
            // Info 0 holds the rocks; the emitter's first object must share its texture and draw
            // as a sprite.
            const FallingObjectInfo& rocks = VOR_FallingObjectArea::smResources.mInfo[0];
            ASSERT_NE(rocks.mTexture, nullptr);
            EXPECT_EQ(rocks.mTexture->mWidth, 16);
            EXPECT_EQ(area.mEmitter->mObjects[0]->mTexture, rocks.mTexture);
            EXPECT_EQ(area.mEmitter->mObjects[0]->mRenderMode, VOR_FallingObject::RENDER_SPRITE);
            const ModelData& shadow = VOR_FallingObjectArea::smResources.mShadow.mModel;
            ASSERT_EQ(shadow.getNumDisplayLists(), 1);
            ASSERT_NE(shadow.getDisplayList(0)->mGraphicData, nullptr);
            EXPECT_EQ(shadow.getDisplayList(0)->mGraphicData->drawCall.vertexCount, 4u);
            // release clears smIsParamInited, so the next class's init reads the parameters again.
            area.release();
            EXPECT_FALSE(VOR_FallingObjectArea::smIsParamInited);
        }
        // The coconut sprite is there for coconut areas.
        VOR_FallingObjectArea coconuts;
        // Kind 1 is set before initCoconuts, which reads trackobjectconfig directly.
        coconuts.mKind = 1;
        coconuts.initCoconuts(SResources::sResource->getRoot()
                                  ->getResource(MemberName("tracks"))
                                  ->getResource(MemberName("trackobjectconfig")),
                              manager.get());
        ASSERT_NE(VOR_FallingObjectArea::smResources.mInfo[1].mTexture, nullptr);
        // 0.75 x 4096 = 3072.
        EXPECT_EQ(VOR_FallingObjectArea::smResources.mInfo[1].mRadius, 3072);  // 0.75
        coconuts.release();
    }
}

}  // namespace
