// Carrousels placed from trees built with the tools on the scenario kit's
// ring: the rectangle's corners worked by hand at 0 and 90 degrees, the
// turn over many frames and past a whole turn, speeds that are negative,
// fast or exactly one turn a frame, the kart's spin with its invincibility
// and cue (karts posed by hand and driven by the race's frames), and the
// shared configuration.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Carrousel.h"
#include "tests/ZogKart/GameObjects/GamePlay/TrackObject/ObstacleFixture.h"

namespace carrousel_test {

using obstacle::fx;
using obstacle::fxXml;
using obstacle::kOne;
using obstacle::P2;
using obstacle::Placed;

constexpr int kType = 34;
constexpr int kSection = 3;
constexpr fx32 kDt = 128;

std::string config(const std::string& speed) {
    return "<resource name=\"carrousel\">" + fxXml("rotatespeed", speed) + "</resource>";
}

// Width 4.0 by length 2.0: half width 2.0, half length 1.0.
std::string placement(double height = 0.0) {
    return fxXml("width", "4.0") + fxXml("length", "2.0") + fxXml("height", std::to_string(height)) +
           fxXml("scalex", "1.0") + fxXml("scaley", "2.0") + fxXml("scalez", "3.0");
}

class CarrouselTest : public obstacle::ObstacleTest {
protected:
    Carrousel& carrousel() { return object<Carrousel>(0); }
    void loadOne(const std::string& speed = "90.0", double height = 0.0) {
        loadWith({{kType, kSection, 0.0, 5.0, placement(height)}}, config(speed));
        ASSERT_EQ(count(), 1);
    }
    P2 corner(int i) {
        return barrier::flat(carrousel().mPolygon.getVertex(static_cast<unsigned>(i))) -
               barrier::flat(carrousel().mPosition);
    }
    void expectCorners(const std::vector<P2>& expected, const char* what) {
        ASSERT_EQ(carrousel().mPolygon.getVertexCount(), 4u) << what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corner(i).x, expected[size_t(i)].x, 1.0 / kOne) << what << " corner " << i;
            EXPECT_NEAR(corner(i).z, expected[size_t(i)].z, 1.0 / kOne) << what << " corner " << i;
        }
    }
};

TEST_F(CarrouselTest, PlacementSizesAndRectangleWorkedByHand) {
    loadOne("90.0", 1.5);
    Carrousel& c = carrousel();
    EXPECT_EQ(c.mRes.mRotateSpeed, 90 * kOne);
    EXPECT_EQ(c.mHalfWidth, 2 * kOne);
    EXPECT_EQ(c.mHalfLength, kOne);
    EXPECT_EQ(c.mScale[0], kOne);
    EXPECT_EQ(c.mScale[1], 2 * kOne);
    EXPECT_EQ(c.mScale[2], 3 * kOne);
    EXPECT_EQ(c.mAngle, 0);
    // The drawing stands 1.5 above the ground; the first rectangle lies on it.
    const Vector3Fx ground = this->ground(kSection, 0.0, 5.0);
    EXPECT_EQ(c.mPosition, Vector3Fx(ground.x, ground.y + fx(1.5), ground.z));
    EXPECT_EQ(c.mPolygon.getVertex(0).y, ground.y);
    expectCorners({{2, -1}, {-2, -1}, {-2, 1}, {2, 1}}, "0 degrees");
    c.mAngle = 90 * kOne;
    c.buildPolygon();
    expectCorners({{1, 2}, {1, -2}, {-1, -2}, {-1, 2}}, "90 degrees");
    EXPECT_EQ(c.getClass(), ECO_Carrousel);
}

TEST_F(CarrouselTest, TurnsAFrameAtATimeAndKeepsAWholeTurnUntilPassed) {
    loadOne("90.0");
    clearKarts();
    Carrousel& c = carrousel();
    // 90 x 128 / 4096 degrees = 2.8125 = 11520 raw a frame.
    for (int n = 1; n <= 129; ++n) {
        c.update(kDt);
        const fx32 expected = n <= 128 ? 11520 * n : 11520 * (n - 128);
        ASSERT_EQ(c.mAngle, expected) << n;
    }
    // Update 128 reached exactly 360.0, drawn as index 0: the corners of 0.
    c.mAngle = 360 * kOne;
    c.buildPolygon();
    expectCorners({{2, -1}, {-2, -1}, {-2, 1}, {2, 1}}, "360 degrees");
}

TEST_F(CarrouselTest, NegativeFastAndWholeTurnSpeedsStayWithinOneTurn) {
    const fx32 turn = 360 * kOne;
    const struct {
        fx32 angle, step, expected;
    } cases[] = {
        {0, -11520, 1463040},                   // -90.0 at dt 128: below zero comes round from 360
        {0, turn, turn},                        // exactly one turn stays 360.0
        {turn, 11520, 11520},                   // just past one turn
        {turn - 4096, 8192, 4096},              // 359 + 2 = 1
        {0, 5 * turn + 4096, 4096},             // many turns in one frame
        {0, 3 * turn, turn},                    // whole turns land on 360.0, not above
        {4096, -3 * turn - 8192, turn - 4096},  // many turns backwards
        {0, -turn, 0},
        {0, INT32_MAX, 524287},  // 2147483647 - 1456 x 1474560
    };
    for (const auto& c : cases) {
        const fx32 got = Carrousel::turnAngle(c.angle, c.step);
        EXPECT_EQ(got, c.expected) << c.angle << " + " << c.step;
        EXPECT_GE(got, 0);
        EXPECT_LE(got, turn);
    }
}

TEST_F(CarrouselTest, NegativeAndVeryFastSpeedsDrawFromTheTable) {
    // -90.0 turns backwards; 500000 degrees a second at dt 128 is 15625
    // degrees a frame. Every rectangle stays the 4 x 2 one, turned.
    for (const char* speed : {"-90.0", "500000"}) {
        loadOne(speed);
        clearKarts();
        Carrousel& c = carrousel();
        for (int n = 0; n < 50; ++n) {
            c.update(kDt);
            ASSERT_GE(c.mAngle, 0) << speed << " " << n;
            ASSERT_LE(c.mAngle, 360 * kOne) << speed << " " << n;
            for (int i = 0; i < 4; ++i) ASSERT_NEAR(corner(i).length(), std::sqrt(5.0), 2.0 / kOne) << speed << n;
        }
    }
    loadOne("-90.0");
    carrousel().update(kDt);
    EXPECT_EQ(carrousel().mAngle, 1463040);
}

TEST_F(CarrouselTest, AKartTouchingTheRectangleSpinsAndIsInvincibleWithTheCue) {
    loadOne("0");
    clearKarts();
    Carrousel& c = carrousel();
    const P2 centre = barrier::flat(c.mPosition);
    // Kart 1 stands with its capsule across the rectangle's edge; kart 2
    // six units away.
    Car& near = pose(1, kSection, centre + P2{0, 1.5}, {0, 0.1}, {0, 1});
    Car& far = pose(2, kSection, centre + P2{0, 6.0}, {0, 0.1}, {0, 1});
    EXPECT_FALSE(c.collide(&far).mHit);
    const CollideResult hit = c.collide(&near);
    ASSERT_TRUE(hit.mHit);
    EXPECT_EQ(hit.mReceiver, &c);
    EXPECT_EQ(hit.mOther, &near);
    react(hit);
    EXPECT_EQ(near.mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(near.mBehavior.mRollDir, CRD_YAXISCLOCKWISE);
    EXPECT_EQ(near.mBehavior.mSpinCount, 2);
    EXPECT_EQ(near.mBehavior.mSpinTime, 4096);
    EXPECT_EQ(near.mInvincibleTime, 4096);
    EXPECT_EQ(started("lifering.wav"), 1);
    // Still invincible: it drives through.
    EXPECT_FALSE(c.collide(&near).mHit);
    near.mInvincibleTime = 0;
    EXPECT_TRUE(c.collide(&near).mHit);
    // Only karts are hit.
    EXPECT_FALSE(c.collide(&c).mHit);
}

TEST_F(CarrouselTest, TheRaceFramesSpinAKartStandingOnIt) {
    loadOne("90.0");
    // The ready stage files it in its section's sub-space.
    race->objects().reset(-1);
    clearKarts();
    // Across the rectangle's long edge (1.0 to the side of its centre).
    race->placeKart(3, kSection, 5.0, 1.0, 0.0);
    // The first frame brings the kart's world position to its place; the
    // second finds it on the carrousel.
    race->frame(kDt);
    Car& kart = race->kart(3);
    EXPECT_EQ(kart.mInvincibleTime, 0);
    race->frame(kDt);
    EXPECT_EQ(carrousel().mAngle, 2 * 11520);
    EXPECT_GT(kart.mInvincibleTime, 0);
    EXPECT_EQ(started("lifering.wav"), 1);
    for (int k : {0, 1, 2, 4, 5}) EXPECT_EQ(race->kart(k).mInvincibleTime, 0) << k;
    // Within the second no further hit.
    for (int n = 0; n < 20; ++n) race->frame(kDt);
    EXPECT_EQ(started("lifering.wav"), 1);
}

TEST_F(CarrouselTest, WithoutItsConfigurationItStandsStill) {
    const std::string out = loadWith({{kType, kSection, 0.0, 5.0, placement()}});
    ASSERT_EQ(count(), 1);
    EXPECT_NE(out.find("no \"carrousel\" configuration"), std::string::npos) << out;
    carrousel().update(kDt);
    EXPECT_EQ(carrousel().mAngle, 0);
}

}  // namespace carrousel_test
