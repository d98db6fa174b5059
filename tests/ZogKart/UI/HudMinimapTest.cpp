// Minimap icons against hand-worked placements: the map picture at
// (200, 10), 100 x 80 pixels, the track's bounds x -50 .. 150 and map y
// -40 .. 160 (world z 40 .. -160), icons 8 x 8 centred on the kart's point.
#include <gtest/gtest.h>

#include <string>

#include "ZogKart/UI/HudMinimap.h"
#include "ZogKart/UI/HudObject.h"

namespace hud_minimap_test {

constexpr fx32 kPx = 4096;

HudObject mapPicture() {
    HudObject map;
    map.mX = 200 * kPx;
    map.mY = 10 * kPx;
    map.mWidth = 100 * kPx;
    map.mHeight = 80 * kPx;
    return map;
}

HudObject placed(const MinimapBounds& bounds, int track, fx32 cx, fx32 cz) {
    HudObject icon;
    icon.mWidth = 8 * kPx;
    icon.mHeight = 8 * kPx;
    icon.mZ = 77;
    placeMinimapIcon(bounds, track, cx, cz, mapPicture(), icon);
    return icon;
}

const MinimapBounds kBounds{-50 * kPx, -40 * kPx, 150 * kPx, 160 * kPx};

TEST(HudMinimapTest, CornersAndTurnedMaps) {
    const struct {
        const char* name;
        int track;
        fx32 cx, cz;
        int x, y;  // icon top-left, pixels
    } cases[] = {
        {"(minx, -miny) bottom-left", 0, -50 * kPx, 40 * kPx, 196, 86},
        {"(maxx, -maxy) top-right", 3, 150 * kPx, -160 * kPx, 296, 6},
        {"turned: (minx, -miny) bottom-right", 7, -50 * kPx, 40 * kPx, 296, 86},
        {"turned: +x half way goes up", 7, 50 * kPx, 40 * kPx, 296, 46},
        {"turned on 15 alike", 15, 50 * kPx, 40 * kPx, 296, 46},
        {"ordinary: +x half way goes right", 0, 50 * kPx, 40 * kPx, 246, 86},
    };
    for (const auto& c : cases) {
        const HudObject icon = placed(kBounds, c.track, c.cx, c.cz);
        EXPECT_EQ(icon.mX, c.x * kPx) << c.name;
        EXPECT_EQ(icon.mY, c.y * kPx) << c.name;
        EXPECT_EQ(icon.mZ, 0) << c.name;
    }
}

// The kart at the world origin: rx = 50/200 = 1024; ry = 4096 - 40/200
// (819.2, truncated to 819) = 3277; x = 200 + 25 px, y = 10 px +
// 3277 x 80 (262160 raw) less the icon's half height.
TEST(HudMinimapTest, FractionsTruncateAndProductsRound) {
    const HudObject icon = placed(kBounds, 0, 0, 0);
    EXPECT_EQ(icon.mX, (225 - 4) * kPx);
    EXPECT_EQ(icon.mY, 10 * kPx + 262160 - 4 * kPx);
}

TEST(HudMinimapTest, EqualBoundsAreTracedAndPinTheIcon) {
    const MinimapBounds flat{10 * kPx, 10 * kPx, 10 * kPx, 10 * kPx};
    for (fx32 cx : {-300 * kPx, 0, 500 * kPx}) {
        testing::internal::CaptureStdout();
        const HudObject icon = placed(flat, 0, cx, cx / 2);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Error! Division by zero!!!\n"), std::string::npos);
        EXPECT_EQ(icon.mX, 196 * kPx);
        EXPECT_EQ(icon.mY, 86 * kPx);
    }
}

}  // namespace hud_minimap_test
