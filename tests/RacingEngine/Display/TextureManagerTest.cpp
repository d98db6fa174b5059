// Race texture manager: sharing by stored file, reference counts, the moved
// last entry, the full table, flip-book and UV-scroll animation, the animator
// and the entry form, over tool-built archives in a real GL context.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

using racefix::RaceArchive;
using racefix::Rgba8;

namespace {

const Rgba8 kRed8{255, 0, 0, 255}, kGreen8{0, 255, 0, 255}, kBlue8{0, 0, 255, 255};

// Each test gets a fresh archive in its own temporary folder; open() is called after the files and
// tree are added.
class TextureManagerTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        archive = std::make_unique<RaceArchive>(folder.path());
    }
    // The manager was given the animator's pointer, so it goes first. The archive goes last, after
    // the render-system count is checked.
    void TearDown() override {
        manager.reset();
        animator.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u) << "every render-system texture was released";
        archive.reset();
    }
    void open() {
        ASSERT_TRUE(archive->open());
        // The animator and manager are made only after the archive and tree are open.
        animator = std::make_unique<TextureAnimator>();
        manager = std::make_unique<TextureManager>(animator.get());
    }
    const SResource* entry(int k) const {
        // Reaches tex, then element k of its texture array, as laid out by the tests' setTree
        // strings.
        const SResource* tex = SResources::sResource->getRoot()->getResource(MemberName("tex"));
        return tex->getResource(MemberName("texture"), k);
    }
    // The colour of a record's current frame, read back from the screen.
    qzk_test::Rgba frameColour(const NTTexture* t) {
        // Draws a 1x1 copy and takes its only pixel. The tests' textures are solid, so that pixel
        // is the whole picture.
        return qzk_test::drawAndReadTexture(t->glName(), 1, 1)[0];
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<RaceArchive> archive;
    std::unique_ptr<TextureAnimator> animator;
    std::unique_ptr<TextureManager> manager;
};

TEST_F(TextureManagerTest, OneRecordPerFileCountedByReferences) {
    const int a = archive->addSolidTexture("a", kRed8);
    const int b = archive->addSolidTexture("b", kGreen8);
    open();
    NTTexture* first = manager->createTexture(a, nullptr, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(frameColour(first), (qzk_test::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(first->getFileId(), a);
    // Asking again for id a returns the same record and raises its count to 2.
    EXPECT_EQ(manager->createTexture(a, nullptr, 0), first);
    EXPECT_EQ(manager->getNumTextureInfo(), 1);
    EXPECT_EQ(manager->entry(0).mRefCount, 2);
    NTTexture* other = manager->createTexture(b, nullptr, 0);
    EXPECT_NE(other, first);
    EXPECT_EQ(frameColour(other), (qzk_test::Rgba{0, 255, 0, 255}));

    manager->releaseTexture(a);
    EXPECT_EQ(manager->findNTTextureByFileId(a), first) << "the first release keeps the record";
    EXPECT_EQ(manager->entry(0).mRefCount, 1);
    manager->releaseTexture(a);
    EXPECT_EQ(manager->findNTTextureByFileId(a), nullptr) << "the second destroys it";
    // The table still holds one record, b's, and the single GL texture left is b's.
    EXPECT_EQ(manager->getNumTextureInfo(), 1);
    EXPECT_EQ(gxGetTextureManager()->count(), 1u);
    // An id with no record is ignored.
    manager->releaseTexture(a);  // no entry: nothing happens
    EXPECT_EQ(manager->getNumTextureInfo(), 1);
}

// The record carries its picture's size in pixels.
TEST_F(TextureManagerTest, ARecordKnowsItsSize) {
    const int wide = archive->addTexture("wide", 4, 2, std::vector<Rgba8>(8, kBlue8));
    open();
    const NTTexture* t = manager->createTexture(wide, nullptr, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mWidth, 4);
    EXPECT_EQ(t->mHeight, 2);
}

TEST_F(TextureManagerTest, TwoIdsOverTheSameStoredDataShareOneRecord) {
    const int a = archive->addSolidTexture("a", kRed8);
    const int alias = archive->addShared("alias", a);
    open();
    NTTexture* t = manager->createTexture(alias, nullptr, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(manager->createTexture(a, nullptr, 0), t);
    EXPECT_EQ(manager->getNumTextureInfo(), 1);
    EXPECT_EQ(manager->entry(0).mRefCount, 2);
}

TEST_F(TextureManagerTest, ReleasingAMiddleEntryMovesTheLastIntoItsSlot) {
    const int a = archive->addSolidTexture("a", kRed8);
    const int b = archive->addSolidTexture("b", kGreen8);
    const int c = archive->addSolidTexture("c", kBlue8);
    open();
    // Records land as a in 0, b in 1 and c in 2, with c at count 2. Releasing a (count 1) frees
    // slot 0, and c moves there from slot 2.
    manager->createTexture(a, nullptr, 0);
    NTTexture* tb = manager->createTexture(b, nullptr, 0);
    NTTexture* tc = manager->createTexture(c, nullptr, 0);
    manager->createTexture(c, nullptr, 0);
    manager->releaseTexture(a);
    ASSERT_EQ(manager->getNumTextureInfo(), 2);
    EXPECT_EQ(manager->entry(0).mTexture, tc);
    EXPECT_EQ(manager->entry(0).mRefCount, 2) << "the count moves with the record";
    EXPECT_EQ(manager->entry(1).mTexture, tb);
    EXPECT_EQ(manager->findIndexByFileId(b), 1);
    EXPECT_EQ(manager->findIndexByFileId(c), 0);
    EXPECT_EQ(manager->findIndexByFileId(a), -1);
}

TEST_F(TextureManagerTest, RefusalsNameTheInvalidId) {
    archive->addSolidTexture("a", kRed8);
    open();
    // Id -1 is refused with a message naming it, and no record is added.
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(manager->createTexture(-1, nullptr, 0), nullptr); });
    EXPECT_NE(out.find("[createTexture] Invalid texture file ID -1"), std::string::npos) << out;
    EXPECT_EQ(manager->getNumTextureInfo(), 0);
}

TEST_F(TextureManagerTest, TheTableHoldsFiveHundredAndTwelveFiles) {
    namespace fs = std::filesystem;
    // 513 distinct files of one picture, named so their ids follow the names.
    const fs::path many = folder.path() / "many";
    fs::create_directories(many);
    RaceArchive seedFolder(folder.path() / "seed");
    seedFolder.addSolidTexture("seed", kRed8);
    const std::string seed = qzk_test::readFile(folder.path() / "seed" / "src" / "seed.tga");
    ASSERT_FALSE(seed.empty());
    for (int k = 0; k < 513; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "t%03d.tga", k);
        qzk_test::writeFile(many / name, seed);
    }
    archive->addFolder(many, 513);
    open();
    for (int k = 0; k < 512; ++k) ASSERT_NE(manager->createTexture(k, nullptr, 0), nullptr) << k;
    std::string out;
    // With all 512 slots full, the valid id 512 is refused with the same message as an invalid id.
    out = qzk_test::captureStdout([&] { EXPECT_EQ(manager->createTexture(512, nullptr, 0), nullptr); });
    EXPECT_NE(out.find("[createTexture] Invalid texture file ID 512"), std::string::npos) << out;
    EXPECT_EQ(manager->getNumTextureInfo(), 512);
    EXPECT_NE(manager->createTexture(7, nullptr, 0), nullptr) << "a loaded file is still shared when full";
    // Id 3 was created once, so the first release frees its slot and the second finds no entry.
    manager->releaseTexture(3);
    manager->releaseTexture(3);
    EXPECT_NE(manager->createTexture(512, nullptr, 0), nullptr) << "a freed slot takes the new file";
}

TEST_F(TextureManagerTest, FlipBookCyclesFramesAndRestartsItsTimer) {
    const int a = archive->addSolidTexture("a", kRed8);
    const int b = archive->addSolidTexture("b", kGreen8);
    // One entry naming a and b, with flip-book animation (type 1) and a frame time of 0.5 s, which
    // is 2048 in 20.12.
    archive->setTree(
        "<resource name=\"tex\"><array name=\"texture\" type=\"resource\"><resource>"
        "<array name=\"name\" type=\"fileid\"><item>" + std::to_string(a) + "</item><item>" + std::to_string(b) +
        "</item></array><int32 name=\"enableanime\">1</int32><int32 name=\"animationtype\">1</int32>"
        "<fx32 name=\"animationframetime\">0.5</fx32></resource></array></resource>");
    open();
    NTTexture* t = manager->createTexture(entry(0), 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mFrameTime, 2048);
    EXPECT_TRUE(animator->contains(t));
    // The entry's second name does not become a frame by itself.
    EXPECT_EQ(t->getNumFrames(), 1);
    // Three steps of 1229 pass 2048 in total, but a single frame leaves red in place.
    for (int k = 0; k < 3; ++k) animator->Update(1229);
    EXPECT_EQ(frameColour(t), (qzk_test::Rgba{255, 0, 0, 255})) << "one frame never changes";

    // Attaching b makes a second frame. The timer, index and current texture are reset so the
    // trace starts on frame 0.
    t->attachTexture(b);
    ASSERT_EQ(t->getNumFrames(), 2);
    t->mFrameTimer = 0;
    t->mFrameIndex = 0;
    t->mCurrentTexture = t->mFrames[0];
    // The timer restarts at 0 instead of keeping 2458 - 2048 = 410, so the third step reaches only
    // 1229 and no flip happens until the fourth.
    const int want[4] = {0, 1, 1, 0};  // 0.3, 0.6 (flip, timer 0), 0.3, 0.6 (flip)
    for (int step = 0; step < 4; ++step) {
        animator->Update(1229);  // 0.3 s
        EXPECT_EQ(t->mFrameIndex, unsigned(want[step])) << "step " << step + 1;
    }
    EXPECT_EQ(t->mCurrentTexture, t->mFrames[0]);
    // Two more steps make 2458, which flips to frame 1, so green is drawn.
    animator->Update(1229);
    animator->Update(1229);
    EXPECT_EQ(frameColour(t), (qzk_test::Rgba{0, 255, 0, 255})) << "frame 1 is drawn";
}

TEST_F(TextureManagerTest, UvScrollAdvancesPerSecondAndKeepsVWhenAbsent) {
    const int a = archive->addSolidTexture("a", kRed8);
    archive->setTree(
        "<resource name=\"tex\"><array name=\"texture\" type=\"resource\"><resource>"
        "<array name=\"name\" type=\"fileid\"><item>" + std::to_string(a) + "</item></array>"
        "<int32 name=\"enableanime\">1</int32><int32 name=\"animationtype\">2</int32>"
        "<fx32 name=\"uscrollspeed\">0.25</fx32></resource></array></resource>");
    open();
    NTTexture* t = manager->createTexture(entry(0), 0);
    ASSERT_NE(t, nullptr);
    // Reference: each step adds round(speed x dt / 4096), in 64-bit integers.
    const int64_t speed = 1024;
    // The per-step rounding is the point: 273 adds 68 (68.25 rounded), 274 adds 69 (68.5 rounds
    // up), 1 adds 0, and 3 adds 1. So 1912 in seven steps gives 477, not 478.
    const int64_t steps[] = {273, 273, 273, 273, 273, 273, 274, 1, 2048, 3, 100000};
    int64_t want = 0;
    for (int64_t dt : steps) {
        animator->Update(fx32(dt));
        want += (speed * dt + 2048) >> 12;
        EXPECT_EQ(t->uOffset.raw(), want) << dt;
        // No vscrollspeed in the entry, so v never moves.
        EXPECT_EQ(t->vOffset.raw(), 0);
    }
    NTTexture fresh;
    fresh.mAnimationType = NTTexture::AT_UVScroll;
    fresh.mUScrollSpeed = 1024;
    // At speed 1024, each step of 1024 adds 256, so four steps give 1024.
    for (int k = 0; k < 4; ++k) fresh.update(1024);  // four quarter seconds
    EXPECT_EQ(fresh.uOffset.raw(), 1024) << "0.25 after one second";
    // Both factors at the int32 maximum: the test expects the offset to stop at 0x7FFFFFFF.
    fresh.mUScrollSpeed = 0x7FFFFFFF;
    fresh.uOffset = Fixed();
    fresh.update(0x7FFFFFFF);
    EXPECT_EQ(fresh.uOffset.raw(), 0x7FFFFFFF) << "the product saturates";
}

TEST_F(TextureManagerTest, WithoutEnableAnimeNothingIsReadOrAnimated) {
    const int a = archive->addSolidTexture("a", kRed8);
    const int b = archive->addSolidTexture("b", kGreen8);
    // Entry 0 has enableanime 0 with scroll values, entry 1 has an animation type but no
    // enableanime, and entry 2 names file -1.
    archive->setTree(
        "<resource name=\"tex\"><array name=\"texture\" type=\"resource\">"
        "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(a) + "</item></array>"
        "<int32 name=\"enableanime\">0</int32><int32 name=\"animationtype\">2</int32>"
        "<fx32 name=\"uscrollspeed\">1</fx32></resource>"
        "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(b) + "</item></array>"
        "<int32 name=\"animationtype\">1</int32></resource>"
        "<resource><array name=\"name\" type=\"fileid\"><item>-1</item></array></resource>"
        "</array></resource>");
    open();
    for (int k : {0, 1}) {
        NTTexture* t = manager->createTexture(entry(k), 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->mAnimationType, 0) << k;
        EXPECT_EQ(t->mUScrollSpeed, 0) << k;
    }
    EXPECT_EQ(animator->count(), 0u);
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(manager->createTexture(entry(2), 0), nullptr); });
    EXPECT_EQ(out, "") << "a name of -1 gives null silently";
    // Entry 0's name array holds one item, so index 3 gives null.
    EXPECT_EQ(manager->createTexture(entry(0), 3), nullptr) << "no name at that index";
}

TEST_F(TextureManagerTest, AReleasedAnimatedRecordLeavesTheAnimator) {
    const int a = archive->addSolidTexture("a", kRed8);
    archive->setTree(
        "<resource name=\"tex\"><array name=\"texture\" type=\"resource\"><resource>"
        "<array name=\"name\" type=\"fileid\"><item>" + std::to_string(a) + "</item></array>"
        "<int32 name=\"enableanime\">1</int32><int32 name=\"animationtype\">2</int32>"
        "<fx32 name=\"uscrollspeed\">1</fx32></resource></array></resource>");
    open();
    NTTexture* t = manager->createTexture(entry(0), 0);
    ASSERT_TRUE(animator->contains(t));
    // Releasing the only reference also removes the record from the animator.
    manager->releaseTexture(a);
    EXPECT_EQ(animator->count(), 0u);
    animator->Update(4096);  // would touch freed memory under AddressSanitizer
    // The record is made again; releaseAll also empties the animator.
    manager->createTexture(entry(0), 0);
    manager->releaseAll();
    EXPECT_EQ(animator->count(), 0u);
}

TEST_F(TextureManagerTest, ReleaseAllStartsAgainAtEntryZero) {
    const int a = archive->addSolidTexture("a", kRed8);
    const int b = archive->addSolidTexture("b", kGreen8);
    open();
    // Two references to a; releaseAll drops the record regardless of its count and frees its GL
    // texture.
    manager->createTexture(a, nullptr, 0);
    manager->createTexture(a, nullptr, 0);
    manager->releaseAll();
    EXPECT_EQ(manager->getNumTextureInfo(), 0);
    EXPECT_EQ(gxGetTextureManager()->count(), 0u);
    // After releaseAll the table starts again at slot 0, with a count of 1.
    NTTexture* t = manager->createTexture(b, nullptr, 0);
    ASSERT_EQ(manager->getNumTextureInfo(), 1);
    EXPECT_EQ(manager->entry(0).mTexture, t);
    EXPECT_EQ(manager->entry(0).mRefCount, 1);
}

TEST(NTTextureStubs, PixelMasks) {
    // The test expects 3, 15 and 255 for 2, 4 and 8 bits, and 0 for 1 and 16.
    const int cases[][2] = {{2, 3}, {4, 15}, {8, 255}, {1, 0}, {16, 0}};
    for (const auto& c : cases) EXPECT_EQ(NTTexture::getPixelMask(c[0]), c[1]) << c[0];
}

// The game's textures carry no indexed-colour header: reading one stops.
TEST(NTTextureStubsDeathTest, IndexedColourReadsStopOnTheHeaderCheck) {
    NTTexture texture;
    EXPECT_DEATH(texture.getNtxImageBlock(), "header->validateOk");
    // Zeroed 8-aligned bytes give getPaletteInfo an object to fill; the call is expected to stop
    // on the header check.
    alignas(8) unsigned char storage[64] = {};
    EXPECT_DEATH(texture.getPaletteInfo(*reinterpret_cast<NTPaletteInfo*>(storage)), "header->validateOk");
}

}  // namespace
