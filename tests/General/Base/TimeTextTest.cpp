// The time text in its three layouts over the hand-worked cases, and the
// buffer it is given: cut with its end, never overrun, untouched when empty.
#include <gtest/gtest.h>

#include <cstring>

#include "General/Base/TimeText.h"
#include "tests/Support/TimeTextCases.h"

namespace {

TEST(TimeTextTest, EveryLayoutTruncatesToWholeSeconds) {
    for (const auto& c : qzk_test::kTimeTextCases) {
        const struct {
            TimeLayout layout;
            const char* text;
        } layouts[] = {{TimeLayout::MINUTES_SECONDS, c.minutes},
                       {TimeLayout::HOURS_MINUTES_SECONDS, c.hours},
                       {TimeLayout::PADDED_HOURS, c.paddedHours}};
        for (const auto& l : layouts) {
            char text[kTimeTextSize];
            FormatTime(c.raw, l.layout, text, sizeof text);
            EXPECT_STREQ(text, l.text) << c.raw;
        }
    }
}

TEST(TimeTextTest, WholeSecondsGoTowardZero) {
    EXPECT_EQ(WholeSeconds(4095), 0);
    EXPECT_EQ(WholeSeconds(4096), 1);
    EXPECT_EQ(WholeSeconds(-4095), 0);
    EXPECT_EQ(WholeSeconds(-4097), -1);
    EXPECT_EQ(WholeSeconds(16781311), 4096) << "4096.9998 s";
}

// The lowest fx32 time has the longest texts; they fit the room given.
TEST(TimeTextTest, TheLongestTextsFitTheRoom) {
    char text[kTimeTextSize];
    FormatTime(-2147483647L - 1, TimeLayout::HOURS_MINUTES_SECONDS, text, sizeof text);
    EXPECT_STREQ(text, "-145:-38:-8");
    FormatTime(-2147483647L - 1, TimeLayout::PADDED_HOURS, text, sizeof text);
    EXPECT_STREQ(text, "-145:-38:-8");
    FormatTime(-2147483647L - 1, TimeLayout::MINUTES_SECONDS, text, sizeof text);
    EXPECT_STREQ(text, "-8738:-8");
}

TEST(TimeTextTest, TheTextIsCutToTheBufferAndAnEmptyOneIsLeftAlone) {
    char text[8];
    std::memset(text, 'x', sizeof text);
    FormatTime(1474560000, TimeLayout::PADDED_HOURS, text, 6);
    EXPECT_STREQ(text, "100:0");
    EXPECT_EQ(text[6], 'x') << "nothing written past the size given";
    FormatTime(245760, TimeLayout::MINUTES_SECONDS, text, 0);
    EXPECT_STREQ(text, "100:0");
    FormatTime(245760, TimeLayout::MINUTES_SECONDS, nullptr, 8);
}

}  // namespace
