// Contact points of two overlapping boxes: one case per overlap code on
// each axis, for both rule sets (direction 4 and any other).
#include <gtest/gtest.h>

#include "General/Geometry/CollideAabbBox.h"
#include "tests/General/Geometry/GeometryTestValues.h"

using namespace Math3D;

using namespace geomtest;

namespace {
// Box from whole and half units (values given in halves).
aabb2 halves(int x0, int y0, int x1, int y1) {
    return aabb2{vec2(Fixed::fromRaw(x0 * ONE / 2), Fixed::fromRaw(y0 * ONE / 2)),
                 vec2(Fixed::fromRaw(x1 * ONE / 2), Fixed::fromRaw(y1 * ONE / 2))};
}
vec2 H(int x, int y) { return vec2(Fixed::fromRaw(x * ONE / 2), Fixed::fromRaw(y * ONE / 2)); }
}  // namespace

TEST(CollideAabbBox, ContactPointPerOverlapCode) {
    const aabb2 a = halves(0, 0, 20, 20);  // [0, 10] x [0, 10]
    struct Case {
        aabb2 b;
        vec2 other, dir4;  // expected contact points, in halves
    } cases[] = {
        // x 7 (contains, depth -3), y 7 (depth -6)
        {halves(4, 8, 6, 12), H(5, 14), H(6, 10)},
        // x 6 (enters from below, depth 4), y 3 (leaves above, depth -2)
        {halves(-10, 16, 8, 30), H(4, 18), H(8, 18)},
        // x 2 (covers, depth 15), y 4 (touching below)
        {halves(-10, -10, 30, 0), H(20, 0), H(10, 0)},
        // x 1 (touching above), y 2 (covers)
        {halves(20, -10, 24, 30), H(20, 10), H(20, 10)},
        // x 4 (touching below), y 3 (depth -7: half is 3.5)
        {halves(-6, 6, 0, 24), H(0, 13), H(0, 13)},
        // x 3 (depth -4), y 6 (depth 3)
        {halves(12, -4, 24, 6), H(16, 3), H(16, 3)},
    };
    for (const Case& c : cases) {
        vec2 contact(Fixed::fromRaw(1), Fixed::fromRaw(1));
        ASSERT_TRUE(CollideAabbBox(a, c.b, 0, &contact));
        EXPECT_EQ(contact, c.other) << c.b.min.x.raw() << " " << c.b.min.y.raw();
        ASSERT_TRUE(CollideAabbBox(a, c.b, 4, &contact));
        EXPECT_EQ(contact, c.dir4) << c.b.min.x.raw() << " " << c.b.min.y.raw();
        EXPECT_TRUE(CollideAabbBox(a, c.b, 3, nullptr));
    }
    vec2 untouched(Fixed::fromRaw(9), Fixed::fromRaw(9));
    EXPECT_FALSE(CollideAabbBox(a, halves(22, 0, 24, 4), 0, &untouched));
    EXPECT_EQ(untouched, vec2(Fixed::fromRaw(9), Fixed::fromRaw(9)));
    EXPECT_FALSE(CollideAabbBox(a, halves(0, 22, 4, 30), 4, nullptr));
}
