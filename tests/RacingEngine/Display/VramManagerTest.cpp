// The video-memory budget: aligned ranges handed out from the base, the room
// left with and without the extension, a reset, and the race texture
// manager, which holds no budget in this game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Display/VramManager.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr const char* kNoRoom = "ERROR: We don't have enough vram memory!\n";

TEST(VramManager, HandsOutAlignedRangesUntilTheEnd) {
    // 0x1000 to 0x1100 (256 bytes) in steps of 16.
    VramManager vram(0x1000, 0x1100, 16);
    struct Step {
        int size;
        int address;  // -1: refused
        int freeAfter;
    };
    const std::vector<Step> steps = {
        {10, 0x1000, 240},                                      // rounded up to 16
        {16, 0x1010, 224}, {1, 0x1020, 208}, {0, 0x1030, 208},  // nothing taken
        {200, 0x1030, 0},                                       // rounded to 208: exactly the rest
        {1, -1, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        std::string out =
            qzk_test::captureStdout([&] { EXPECT_EQ(vram.allocMemory(steps[i].size), steps[i].address); });
        EXPECT_EQ(out.find(kNoRoom) != std::string::npos, steps[i].address == -1) << out;
        EXPECT_EQ(vram.getFreeMemory(), steps[i].freeAfter == 0 ? -1 : steps[i].freeAfter);
        EXPECT_EQ(vram.isFull(), steps[i].freeAfter == 0);
    }
    vram.reset();
    EXPECT_EQ(vram.getCurrent(), 0x1000);
    EXPECT_EQ(vram.getFreeMemory(), 256);
}

TEST(VramManager, FreeMemoryCountsBytesWhileAllocationRoundsThem) {
    VramManager vram(0, 40, 16);
    ASSERT_EQ(vram.allocMemory(32), 0);
    struct Case {
        int size;
        bool has;
    };
    for (const Case& c : {Case{0, true}, Case{8, true}, Case{9, false}, Case{-1, true}})
        EXPECT_EQ(vram.hasFreeMemory(c.size), c.has) << c.size;
    // 8 bytes are left, but 8 rounds up to 16.
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(vram.allocMemory(8), -1); });
    EXPECT_EQ(out.find(kNoRoom) != std::string::npos, true);
    EXPECT_EQ(vram.getCurrent(), 32) << "a refusal takes nothing";
}

TEST(VramManager, TheExtensionAddsRoomOnlyWhileOnAndBeyondTheEnd) {
    struct Case {
        int extendedEnd;
        bool on;
        int freeMemory;
        bool extendable;
    };
    // Base 0, end 64, 32 bytes taken.
    const Case cases[] = {
        {64, false, 32, false},  // no extension set
        {64, true, 32, false},  {128, false, 32, true},
        {128, true, 96, false}, {48, true, 32, false},  // an extended end before the end adds nothing
        {48, false, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extendedEnd << (c.on ? " on" : " off"));
        VramManager vram(0, 64, 8);
        ASSERT_EQ(vram.allocMemory(32), 0);
        vram.setExtendVramAddress(c.extendedEnd);
        if (c.on) vram.enableExtendVram();
        EXPECT_EQ(vram.getFreeMemory(), c.freeMemory);
        EXPECT_EQ(vram.isExtendable(), c.extendable);
        EXPECT_EQ(vram.hasFreeMemory(c.freeMemory + 1), false);
        qzk_test::captureStdout([&] { EXPECT_EQ(vram.allocMemory(c.freeMemory), 32); });
        EXPECT_TRUE(vram.isFull());
        vram.disableExtendVram();
        EXPECT_EQ(vram.getFreeMemory(), -1);
    }
}

// The race texture manager holds no budget here: nothing is full or
// extendable and every request is refused.
TEST(VramManager, TheRaceTextureManagerHasNoBudget) {
    qzk_test::Services life;
    life.clearAtEnd<GLTextureManager>();  // made by the manager's use
    TextureAnimator animator;
    auto manager = std::make_unique<TextureManager>(&animator);
    EXPECT_FALSE(manager->isFull());
    EXPECT_FALSE(manager->isExtendable());
    manager->setExtendVramAddress(0x10000);
    manager->enableExtendVram();
    EXPECT_FALSE(manager->isExtendable());
    manager->disableExtendVram();
    EXPECT_EQ(manager->allocImageData(16), -1);
    EXPECT_EQ(manager->allocPalette(16), -1);
    manager.reset();
}

}  // namespace
