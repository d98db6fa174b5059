// Posts placed from trees built with the tools on the scenario kit's ring:
// the post and its refusals, the slide along the tangent against a
// double-precision reference, karts moving away or far off, the player's
// count, and a post met in the race frame.
#include <string>
#include <vector>

#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingCylinder.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "tests/RacingEngine/GamePlay/TrackObject/BarrierFixture.h"

namespace {

using barrier::fx;
using barrier::kOne;
using barrier::P2;
using barrier::Placed;
using barrier::units;

constexpr int kPostType = 17;
constexpr int kPostSection = 4;

std::string postXml(double radius) {
    return "<fx32 name=\"radius\">" + std::to_string(radius) + "</fx32><fx32 name=\"height\">3</fx32>";
}

class BoundingCylinderTest : public barrier::BarrierTest {
protected:
    void loadPost(double radius = 1.0) {
        load({{kPostType, kPostSection, 0.5, 5.0, postXml(radius)}});
        ASSERT_EQ(count(), 1);
    }
    VOR_BoundingCylinder& post() { return object<VOR_BoundingCylinder>(); }
    P2 centre() { return barrier::flat(post().mCenter); }
    // The road's forward direction at the post.
    P2 along() {
        return (barrier::flat(ground(kPostSection, 0.5, 6.0)) - barrier::flat(ground(kPostSection, 0.5, 4.0))).unit();
    }
    // Kart k driving along the road at `offset` across from the post's
    // centre, from `from` to `to` along the road (units, relative to it).
    Car& drive(int k, double offset, double from, double to) {
        const P2 a = along(), across = a.left();
        const P2 cur = centre() + across * offset + a * to;
        return pose(k, kPostSection, cur, a * (to - from), a);
    }
};

TEST_F(BoundingCylinderTest, ThePostStandsOnTheRoadWithItsRadius) {
    loadPost(1.25);
    VOR_BoundingCylinder& p = post();
    EXPECT_EQ(p.getClass(), ECO_BoundingCylinder);
    EXPECT_EQ(p.mKind, 0);
    EXPECT_EQ(p.mTrackSectionIndex, kPostSection);
    EXPECT_EQ(p.mPosition, ground(kPostSection, 0.5, 5.0));
    EXPECT_EQ(p.mCenter, p.mPosition);
    EXPECT_EQ(p.mRadius, 5120);
    EXPECT_EQ(p.mCollideRadius, 5120);
    EXPECT_EQ(p.mSubSpaceIndex, 2);
    // Outside the track: refused with a trace.
    const std::string out = load({{kPostType, 12, 0, 5.0, postXml(1.0)}});
    EXPECT_EQ(count(), 0);
    EXPECT_NE(out.find("placement refused: section 12 is outside"), std::string::npos) << out;
}

TEST_F(BoundingCylinderTest, AKartRunningIntoThePostSlidesAlongItsTangent) {
    loadPost();
    // R = 1.0 + 0.8: a kart 0.6 across from the centre, 1.5 before it,
    // coming from 3.5 before it.
    for (int k : {0, 1}) {
        Car& car = drive(k, 0.6, -3.5 + k, -1.5);
        car.mBehavior.mSpeed = fx(7.5);
        const Vector3Fx prev = car.mBehavior.getPrevPosition();
        const Vector3Fx cur = car.getTrackPosition()->mLane.mGroundPosition;
        const CollideResult r = post().collide(&car);
        ASSERT_TRUE(bool(r.mHit)) << k;
        EXPECT_EQ(r.mReceiver, &post());
        EXPECT_EQ(r.mOther, &car);
        ASSERT_EQ(r.mDataSize, 12);
        const auto& hit = *static_cast<const VOR_BoundingCylinder::HitData*>(r.mData);
        // Reference: u from the centre towards prev, Q on the post, P the
        // foot of cur on the tangent at Q; back to prev plus the slide.
        const P2 c = centre(), p = barrier::flat(prev), q = barrier::flat(cur);
        const P2 u = (p - c).unit(), onPost = c + u * 1.0, t = u.left();
        const P2 foot = onPost + t * (q - onPost).dot(t);
        const P2 expect = p + (foot - onPost) - q;
        EXPECT_NEAR(units(hit.x), expect.x, 4.0 / kOne) << k;
        EXPECT_NEAR(units(hit.z), expect.z, 4.0 / kOne) << k;
        EXPECT_EQ(hit.speed, fx(7.5));
        react(r);
        EXPECT_EQ(car.mBehavior.IsCarCollideWithObstacle() & 1u, 1u);
        const P2 now = barrier::flat(car.mBehavior.getPosition());
        // (The move along the track rounds its distance and heading.)
        EXPECT_NEAR(now.x, p.x + foot.x - onPost.x, 0.005) << k;
        EXPECT_NEAR(now.z, p.z + foot.z - onPost.z, 0.005) << k;
    }
}

TEST_F(BoundingCylinderTest, OnlyAKartHeadingTowardsThePostWithinReachIsHit) {
    loadPost();
    const struct {
        const char* what;
        double offset, from, to;
        bool hit;
    } cases[] = {
        {"running into it", 0.0, -3.0, -1.5, true},
        {"passing it within reach", 1.7, -1.0, 0.5, true},
        {"passing beyond reach", 1.9, -1.0, 0.5, false},
        {"stepping over it", 0.0, -3.0, 3.0, true},
        {"moving away while overlapping", 0.3, 0.5, 1.0, false},
        {"moving away just behind it", 0.0, 0.2, 0.4, false},
        {"standing against it", 0.0, -1.0, -1.0, false},
        {"far ahead of it", 0.0, -9.0, -8.0, false},
    };
    for (const auto& c : cases) {
        Car& car = drive(0, c.offset, c.from, c.to);
        const CollideResult r = post().collide(&car);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        gMemFree(r.mData);
    }
    const CollideResult other = post().collide(race->objects().getTrackObject(0));
    EXPECT_FALSE(bool(other.mHit));
}

TEST_F(BoundingCylinderTest, ThePlayerCountsEachPostOncePerResetComputerKartsNever) {
    loadPost();
    const auto hit = [&](int k) {
        Car& car = drive(k, 0.0, -3.0, -1.5);
        const CollideResult r = post().collide(&car);
        EXPECT_TRUE(bool(r.mHit)) << k;
        if (r.mHit) react(r);
        return car.mCylinderHits;
    };
    EXPECT_EQ(hit(0), 1);
    EXPECT_EQ(hit(0), 1);
    EXPECT_EQ(post().mCounted, 1);
    EXPECT_EQ(hit(1), 0);
    EXPECT_EQ(hit(2), 0);
    post().reset();
    EXPECT_EQ(post().mCounted, 0);
    EXPECT_EQ(post().mSubSpaceIndex, 2);
    EXPECT_EQ(hit(1), 0);
    EXPECT_EQ(post().mCounted, 0);
    EXPECT_EQ(hit(0), 2);
}

TEST_F(BoundingCylinderTest, APostMetInTheRaceFrameCountsOnce) {
    load({{kPostType, 0, 0.0, 9.0, postXml(1.0)}});
    ASSERT_EQ(count(), 1);
    race->ready();
    // The player's kart starts in section 0 at side 0 and drives at 6.0 a
    // second straight at the post: the collision processor tests and
    // reports it in the frames that follow.
    race->placeKart(0, 0, 3.0, 0.0, 6.0);
    Car& car = race->kart(0);
    car.mBehavior.mPrevPosition = car.mBehavior.mPosition = car.getTrackPosition()->mLane.mGroundPosition;
    for (int f = 0; f < 120; ++f) race->frame();
    EXPECT_EQ(car.mCylinderHits, 1);
    EXPECT_EQ(post().mCounted, 1);
    EXPECT_EQ(car.mBehavior.IsCarCollideWithObstacle() != 0u, true);
}

}  // namespace
