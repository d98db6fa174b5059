// The sample title's letter bubbles: their configuration and the five
// pictures (three atlases, two burst frames) load from its archive.
#include "RacingEngine/GamePlay/TrackObject/LetterBubbleResource.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"

namespace {

using samplefix::SampleTitleArchiveTest;

// Init loads three letter atlases and two burst frames, five texture records in all, and release
// must bring the count back to zero. So a leaked or extra record shows up in either check. Values
// use 4096 as one unit: 2048 is 0.5 and 3 * 4096 is 3.0.
TEST_F(SampleTitleArchiveTest, TheSampleLetterBubblesLoadTheirPictures) {
    LetterBubbleResource resource;
    resource.init(manager.get());
    EXPECT_EQ(resource.mRadius, 4096);
    EXPECT_EQ(resource.mSize, 6144);  // 1.5
    EXPECT_EQ(resource.mRebornTime, 3 * 4096);
    EXPECT_EQ(resource.mMoveHeight, 2048);
    EXPECT_EQ(resource.mMoveSpeed, 4096);
    EXPECT_EQ(resource.mCollectFrameTime, 410);  // 0.1
    for (const NTTexture* t : {resource.mLetterTexture, resource.mUpperLetterTexture, resource.mDoubleLetterTexture}) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->glName(), 0u);
    }
    ASSERT_EQ(resource.mCollectFrames.size(), 2u);
    for (const NTTexture* t : resource.mCollectFrames) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->glName(), 0u);
    }
    EXPECT_EQ(manager->getNumTextureInfo(), 5);
    resource.release();
    EXPECT_EQ(manager->getNumTextureInfo(), 0);
}

}  // namespace
