// Tests of the input glue between input messages and GUI pages, and of what
// a new, empty page answers.
#include <gtest/gtest.h>

#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIInput.h"

namespace {

using namespace XGUI;

// Types 1, 2, 4, 5 and 6 map to kinds 1, 2, 3, 4 and 9; 3 and 7, and values out of range, give 0,
// and the conversion then returns false.
TEST(UIInputTest, MessageTypesMapToGuiKindsOrAreDropped) {
    struct Case {
        int32_t type;
        int32_t kind;
    } cases[] = {{1, 1}, {2, 2}, {3, 0}, {4, 3}, {5, 4}, {6, 9}, {7, 0}, {0, 0}, {8, 0}, {-1, 0}};
    for (const Case& c : cases) {
        InputMessage in{static_cast<EInputMessageType>(c.type), 0x10, -5, 300};
        // Prefilled with 77 to show that kind is written to 0 even for a dropped message.
        UIMessage out{77, 77, 77, 77};
        EXPECT_EQ(ConvertUIMsgType(in.type), c.kind) << c.type;
        EXPECT_EQ(UIInputMessageConvert(out, in), c.kind != 0) << c.type;
        EXPECT_EQ(out.kind, c.kind) << c.type;
        if (c.kind != 0) {
            // The point fields pass through unchanged, including -5 and 300.
            EXPECT_EQ(out.x, -5);  // the 16-bit point, sign-extended
            EXPECT_EQ(out.y, 300);
            EXPECT_EQ(out.key, 0x10);
        }
    }
}

TEST(UIInputTest, KeyCodesKeepSingleKeysAndSwapRightAndLeft) {
    struct Case {
        uint32_t key;
        int32_t gui;
    } cases[] = {{0x1, 0x1},     {0x2, 0x2},     {0x4, 0x8},   {0x8, 0x4},     {0x10, 0x10},
                 {0x20, 0x20},   {0x40, 0x40},   {0x80, 0x80}, {0x100, 0x100}, {0x200, 0x200},
                 {0x400, 0x400}, {0x800, 0},     {0, 0},       {0x3, 0},       {0xC, 0},
                 {0x8000, 0},    {0xFFFFFFFF, 0}};
    // Each single bit up to 0x400 is kept, except that 0x4 and 0x8 swap; combined bits, 0x800 and
    // anything higher give 0.
    for (const Case& c : cases) EXPECT_EQ(ConvertUIKeyCode(c.key), c.gui) << c.key;
    // Touch messages carry the key field through the same table.
    InputMessage drag{IMT_TOUCH_DRAG, 0x4, 12, -1};
    UIMessage out{};
    ASSERT_TRUE(UIInputMessageConvert(out, drag));
    EXPECT_EQ(out.key, 0x8);
    EXPECT_EQ(out.y, -1);
}

TEST(UIInputTest, DeliveryNeedsAPageAndAKindThePageTakes) {
    InputMessage press{IMT_KEY_DOWN, 0x10, 0, 0};
    // No page means 0; an empty page also returns 0, for key down and key hold alike.
    EXPECT_EQ(UICallMsgProc(nullptr, press), 0);
    UIDialog page;
    EXPECT_EQ(UICallMsgProc(&page, press), 0);
    EXPECT_EQ(UICallMsgProc(&page, InputMessage{IMT_KEY_HOLD, 0x10, 0, 0}), 0);
}

TEST(UIDialogTest, AnEmptyPageHasNoAnimations) {
    UIDialog page;
    // An empty page knows no animation: an unknown name counts as ended, activating it does not
    // make it active, and a key message returns 0.
    EXPECT_FALSE(page.IsAnimationExist("in"));
    EXPECT_FALSE(page.IsActive("in"));
    EXPECT_TRUE(page.IsAnimationEnd("out"));
    page.ActiveAnimation("in", false);
    EXPECT_FALSE(page.IsActive("in"));
    EXPECT_EQ(page.MsgProc(UIMessage{UIMSG_KEY_DOWN, 0, 0, 0x10}), 0);
}

}  // namespace
