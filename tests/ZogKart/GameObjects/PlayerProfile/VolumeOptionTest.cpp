// The volume options as modifiers: the table for 0 to 10 (n / 10 rounded
// half away from zero in 20.12, worked by hand) and options out of range.
#include <gtest/gtest.h>

#include "ZogKart/GameObjects/PlayerProfile/VolumeOption.h"

TEST(VolumeOptionTest, EachOptionIsATenthRoundedHalfAwayFromZero) {
    // 4096 n / 10: 409.6, 819.2, 1228.8, 1638.4, 2048, 2457.6, 2867.2, 3276.8, 3686.4.
    const int32_t table[11] = {0, 410, 819, 1229, 1638, 2048, 2458, 2867, 3277, 3686, 4096};
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(optionVolume(n).raw(), table[n]) << n;
        EXPECT_EQ(clampVolumeOption(n), n);
    }
}

TEST(VolumeOptionTest, OptionsOutOfRangeAreClamped) {
    const struct { int option, clamped; } cases[] = {{-1, 0}, {-2147483647 - 1, 0}, {11, 10}, {2147483647, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(clampVolumeOption(c.option), c.clamped) << c.option;
        EXPECT_EQ(optionVolume(c.option).raw(), c.clamped == 0 ? 0 : 4096) << c.option;
    }
}
