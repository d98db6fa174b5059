// Static, boost and push areas on the straight road: placement and
// geometry, the refused placements, the hit tests with their radius gate,
// the boost and the push, and re-filing at reset.
#include <gtest/gtest.h>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/BoostAreaResources.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoostArea.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PushArea.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/SubSpace.h"
#include "tests/RacingEngine/GamePlay/TrackObject/Area/AreaFixture.h"

using areafix::AreaTest;
using areafix::entry;
using areafix::kOne;
using areafix::Placement;
using qzk_test::captureStdout;

namespace {

// A single speedscale of 1.5 that every engine class reads.
const char* const kPushScalar = "<resource name=\"pusharea\"><fx32 name=\"speedscale\">1.5</fx32></resource>";
// One speedscale per engine class: class 0 gets 1, class 1 gets 1.5, class 2 gets 0.5.
const char* const kPushArray =
    "<resource name=\"pusharea\"><array name=\"speedscale\" type=\"fx32\"><item>1</item><item>1.5</item>"
    "<item>0.5</item></array></resource>";
// A boost time of 1.5 seconds, which is 6144 raw units.
const char* const kBoostTime = "<resource name=\"boostarea\"><fx32 name=\"boosttime\">1.5</fx32></resource>";

// Returns row r of the matrix as a vector. The tests compare the frame's rows one at a time.
Vector3Fx row(const Matrix33Fx& m, int r) { return Vector3Fx(m.m[r][0], m.m[r][1], m.m[r][2]); }

TEST_F(AreaTest, APadIsPlacedOnItsSectionWithTheLargerSideAsRadius) {
    ASSERT_TRUE(loadTree(kPushScalar, entry({1, "0", "5", "4", "10"}) + entry({2, "2", "3", "12", "6"})));
    VOR_PushArea a, b;
    ASSERT_TRUE(a.init(area(0), nullptr));
    ASSERT_TRUE(b.init(area(1), nullptr));
    EXPECT_EQ(a.getClass(), ECO_PushArea);
    EXPECT_EQ(a.mTrackSectionIndex, 1);
    EXPECT_EQ(a.mWidth, 4 * kOne);
    EXPECT_EQ(a.mLength, 10 * kOne);
    // The radius is the larger side: 10 of a 4 by 10 pad here, and 12 of b's 12 by 6.
    EXPECT_EQ(a.mRadius, 10 * kOne);
    EXPECT_EQ(b.mRadius, 12 * kOne);
    EXPECT_EQ(b.mSideDistance, 2 * kOne);
    EXPECT_EQ(b.mForwardDistance, 3 * kOne);
    // Section 1 starts at z = 10.0 on the flat road.
    EXPECT_EQ(a.mPosition, Vector3Fx(0, 0, 15 * kOne));
    // Flat road along +z: lateral (1, 0, 0), normal up, along-road +z.
    EXPECT_EQ(row(a.mRoadFrame, 0), Vector3Fx(kOne, 0, 0));
    EXPECT_EQ(row(a.mRoadFrame, 1), Vector3Fx(0, kOne, 0));
    EXPECT_EQ(row(a.mRoadFrame, 2), Vector3Fx(0, 0, kOne));
    // Corners (-2, -5), (2, -5), (2, 5), (-2, 5) about (0, 15), heights 0.
    const Vector3Fx c0(-2 * kOne, 0, 10 * kOne), c1(2 * kOne, 0, 10 * kOne), c2(2 * kOne, 0, 20 * kOne),
        c3(-2 * kOne, 0, 20 * kOne);
    // The rectangle is split along the c0 to c2 diagonal: (c0, c1, c2) and (c0, c2, c3).
    EXPECT_EQ(a.mTriangles[0].mV0, c0);
    EXPECT_EQ(a.mTriangles[0].mV1, c1);
    EXPECT_EQ(a.mTriangles[0].mV2, c2);
    EXPECT_EQ(a.mTriangles[1].mV0, c0);
    EXPECT_EQ(a.mTriangles[1].mV1, c2);
    EXPECT_EQ(a.mTriangles[1].mV2, c3);
    // The triangles' normal is left at zero.
    EXPECT_EQ(a.mTriangles[0].mNormal, Vector3Fx::ZERO);
    // Registered in the sub-space of its section.
    EXPECT_EQ(a.mSubSpaceIndex, track->section(1)->mSubSpaceIndex);
    EXPECT_EQ(b.mSubSpaceIndex, track->section(2)->mSubSpaceIndex);
}

TEST_F(AreaTest, OddSidesAreHalvedTowardsZero) {
    // A width of 3 raw units and a length of 5 raw units: halves 1 and 2.
    ASSERT_TRUE(loadTree(kPushScalar, entry({1, "0", "5", "0.000732421875", "0.001220703125"})));
    VOR_PushArea a;
    ASSERT_TRUE(a.init(area(0), nullptr));
    ASSERT_EQ(a.mWidth, 3);
    ASSERT_EQ(a.mLength, 5);
    EXPECT_EQ(a.mTriangles[0].mV0, Vector3Fx(-1, 0, 15 * kOne - 2));
    EXPECT_EQ(a.mTriangles[0].mV2, Vector3Fx(1, 0, 15 * kOne + 2));
}

TEST_F(AreaTest, OnAReversedTrackTheCornersStayAndTheFrameTurns) {
    ASSERT_TRUE(loadTree(kPushScalar, entry({1, "0", "5", "4", "10"})));
    VOR_PushArea forward, reversed;
    ASSERT_TRUE(forward.init(area(0), nullptr));
    // Only the reverse flag changes between the two inits of the same entry.
    GameLogicData::sm_instance->getRaceSettings().mReverse = 1;
    ASSERT_TRUE(reversed.init(area(0), nullptr));
    EXPECT_EQ(row(reversed.mRoadFrame, 0), Vector3Fx(-kOne, 0, 0));
    EXPECT_EQ(row(reversed.mRoadFrame, 1), Vector3Fx(0, kOne, 0));
    EXPECT_EQ(row(reversed.mRoadFrame, 2), Vector3Fx(0, 0, -kOne));
    // The same rectangle, its corners named from the other end.
    EXPECT_EQ(reversed.mTriangles[0].mV0, forward.mTriangles[0].mV2);
    // Reversed triangle 0 runs c2, c3, c0 where forward ran c0, c1, c2, so both cover the same
    // four points.
    EXPECT_EQ(reversed.mTriangles[0].mV1, forward.mTriangles[1].mV2);
    EXPECT_EQ(reversed.mTriangles[0].mV2, forward.mTriangles[0].mV0);
    EXPECT_EQ(reversed.mTriangles[1].mV2, forward.mTriangles[0].mV1);
    // The push is not turned.
    EXPECT_EQ(reversed.mPushVector, forward.mPushVector);
}

TEST_F(AreaTest, ASectionTheTrackLacksIsRefusedWithATrace) {
    // Sections -1, 6 (one past the last of 0 to 5) and 600000 are each outside the 6-section road.
    ASSERT_TRUE(loadTree(kPushScalar, entry({-1}) + entry({6}) + entry({600000})));
    for (int i = 0; i < 3; ++i) {
        VOR_PushArea a;
        Boolean ok = True;
        const std::string out = captureStdout([&] { ok = a.init(area(i), nullptr); });
        EXPECT_FALSE(ok) << i;
        EXPECT_NE(out.find("is outside the track's 6 sections"), std::string::npos) << out;
        // A refused area is filed in no sub-space.
        EXPECT_EQ(a.mSubSpaceIndex, -1);
    }
}

TEST_F(AreaTest, TheRadiusGatesTheTriangleTest) {
    ASSERT_TRUE(loadTree(kPushScalar, entry({1, "0", "5", "4", "10"})));
    VOR_PushArea a;
    ASSERT_TRUE(a.init(area(0), nullptr));
    // Triangles wide enough to hold both karts: only the distance decides.
    for (VORTriangle3D& t : a.mTriangles) {
        t.mV0 = Vector3Fx(-4 * kOne, 0, 20 * kOne);
        t.mV1 = Vector3Fx(4 * kOne, 0, 20 * kOne);
        t.mV2 = Vector3Fx(0, 0, 30 * kOne);
    }
    // Both karts are inside the widened triangles, so only their distance from the centre (0, 15)
    // separates them. 10.5 passes and 11.5 fails, which brackets the pad's radius of 10.0 plus the
    // kart's default capsule radius of 1.0.
    Car& near = kart(0, 25 * kOne + kOne / 2);  // 10.5 from the centre
    Car& far = kart(0, 26 * kOne + kOne / 2);   // 11.5
    EXPECT_TRUE(a.collide(&near).mHit);
    EXPECT_FALSE(a.collide(&far).mHit);
    // With the real triangles 10.5 away is outside the rectangle.
    VOR_PushArea real;
    ASSERT_TRUE(real.init(area(0), nullptr));
    // The real rectangle ends at z = 20.0, so a kart at z = 25.5 is outside it even though it
    // passes the distance gate.
    EXPECT_FALSE(real.collide(&near).mHit);
}

TEST_F(AreaTest, OnlyKartsOnTheGroundAreBoostedButAllArePushed) {
    ASSERT_TRUE(loadTree(std::string(kPushScalar) + kBoostTime, entry({1, "0", "5", "4", "10"})));
    BoostAreaResources resources;
    captureStdout([&] { resources.init(nullptr); });
    EXPECT_EQ(resources.mBoostTime, kOne * 3 / 2);
    VOR_BoostArea pad(&resources);
    VOR_PushArea push;
    ASSERT_TRUE(pad.init(area(0), nullptr));
    ASSERT_TRUE(push.init(area(0), nullptr));
    EXPECT_EQ(pad.getClass(), ECO_BoostArea);
    EXPECT_EQ(pad.mNormal, Vector3Fx(0, kOne, 0));
    EXPECT_EQ(pad.mNormalY, kOne);
    // k at (1, 12) lies inside x -2 to 2 and z 10 to 20. flying at (-1, 18) is inside too but in
    // the air. outside at (3, 15) is past the x edge.
    Car& k = kart(kOne, 12 * kOne);
    Car& flying = kart(-kOne, 18 * kOne);
    flying.mBehavior.mOnGround = False;
    Car& outside = kart(3 * kOne, 15 * kOne);
    const CollideResult hit = pad.collide(&k);
    EXPECT_TRUE(hit.mHit);
    EXPECT_EQ(hit.mReceiver, &pad);
    EXPECT_EQ(hit.mOther, &k);
    EXPECT_FALSE(pad.collide(&flying).mHit);
    EXPECT_FALSE(pad.collide(&outside).mHit);
    // The push area, unlike the pad, hits a kart that is off the ground.
    EXPECT_TRUE(push.collide(&flying).mHit);
    EXPECT_FALSE(push.collide(&outside).mHit);
    // The other collider is an area, not a kart, so there is no hit.
    EXPECT_FALSE(pad.collide(&push).mHit) << "only karts";

    CollideInfo info{&k, nullptr, 0};
    // The boost sets the boost status flag and copies the kind's boost time of 6144 raw units into
    // the kart.
    pad.onCollide(info);
    EXPECT_NE(k.mBehavior.mStatus & VORCarBehavior::CBS_BOOST, 0u);
    EXPECT_EQ(k.mBehavior.mBoostDuration, kOne * 3 / 2);
    // A kart already boosting keeps its own boost.
    k.mBehavior.mBoostDuration = 7 * kOne;
    pad.onCollide(info);
    EXPECT_EQ(k.mBehavior.mBoostDuration, 7 * kOne);
    // A pad made without its kind's resource (no texture manager) boosts nobody.
    VOR_BoostArea bare(nullptr);
    ASSERT_TRUE(bare.init(area(0), nullptr));
    Car& other = kart(kOne, 14 * kOne);
    CollideInfo otherInfo{&other, nullptr, 0};
    // Without its resource the pad still reports the hit; only the boost is missing.
    EXPECT_TRUE(bare.collide(&other).mHit);
    bare.onCollide(otherInfo);
    EXPECT_EQ(other.mBehavior.mStatus & VORCarBehavior::CBS_BOOST, 0u);
    bare.mIsVisible = True;
    bare.render();  // nothing to draw, no scene service asked
}

TEST_F(AreaTest, WithoutConfigurationPadsHaveNoModelAndPushesAreUnscaled) {
    // With empty configuration, a direction 3 push at speed 2 uses scale 1.0, which gives (2, 0,
    // 0).
    ASSERT_TRUE(loadTree("", entry({1, "0", "5", "4", "10", 3, "2"})));
    BoostAreaResources resources;
    const std::string traced = captureStdout([&] { resources.init(nullptr); });
    EXPECT_NE(traced.find("no \"boostarea\" configuration, no pad model"), std::string::npos) << traced;
    EXPECT_EQ(resources.mModel.getNumDisplayLists(), 0);
    // With no configuration the boost time stays 0.
    EXPECT_EQ(resources.mBoostTime, 0);
    VOR_PushArea a;
    Boolean ok = False;
    const std::string out = captureStdout([&] { ok = a.init(area(0), nullptr); });
    EXPECT_TRUE(ok);
    EXPECT_NE(out.find("no \"speedscale\" configured, scale 1.0"), std::string::npos) << out;
    EXPECT_EQ(a.mPushVector, Vector3Fx(2 * kOne, 0, 0));
}

TEST_F(AreaTest, ThePushFollowsItsDirectionAndTheEngineClassScale) {
    // Speed 2.0 on the flat road (D = (1, 0, 0), N up, D x N = (0, 0, 1)).
    std::string entries;
    // Directions 0, 1, 2 and 3 give -D, D x N, -(D x N) and +D. Direction 7, outside 0 to 3, gives
    // the same vector as 0.
    for (int direction : {0, 1, 2, 3, 7}) entries += entry({1, "0", "5", "4", "10", direction, "2"});
    ASSERT_TRUE(loadTree(kPushArray, entries));
    const struct {
        int engineClass;
        fx32 scaled;  // 2.0 x speedscale[class]
    } classes[] = {{0, 2 * kOne}, {1, 3 * kOne}, {2, kOne}};
    for (const auto& c : classes) {
        GameLogicData::sm_instance->getRaceSettings().mEngineClass = uint8_t(c.engineClass);
        const Vector3Fx expected[5] = {
            {-c.scaled, 0, 0}, {0, 0, c.scaled}, {0, 0, -c.scaled}, {c.scaled, 0, 0}, {-c.scaled, 0, 0}};
        for (int i = 0; i < 5; ++i) {
            VOR_PushArea a;
            ASSERT_TRUE(a.init(area(i), nullptr));
            EXPECT_EQ(a.mPushVector, expected[i]) << "class " << c.engineClass << " entry " << i;
        }
    }
    // A class beyond the array is refused.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 3;
    VOR_PushArea a;
    Boolean ok = True;
    const std::string out = captureStdout([&] { ok = a.init(area(0), nullptr); });
    // init fails, and the trace names both the class and the array size.
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("no \"speedscale\" for engine class 3 (3 given)"), std::string::npos) << out;
}

TEST_F(AreaTest, AScalarScaleServesEveryClassAndPushesAddUp) {
    ASSERT_TRUE(
        loadTree(kPushScalar, entry({1, "0", "5", "4", "10", 3, "2"}) + entry({1, "0", "5", "4", "10", 1, "1"})));
    // Class 2 would read 0.5 from an array, but the single scalar 1.5 serves it.
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 2;
    VOR_PushArea lateral, along;
    ASSERT_TRUE(lateral.init(area(0), nullptr));
    ASSERT_TRUE(along.init(area(1), nullptr));
    EXPECT_EQ(lateral.mSpeedScale, kOne * 3 / 2);
    // Direction 3 at speed 2 times 1.5 gives 3.0 along +x. The second entry, direction 1 at speed
    // 1, gives 1.5 along +z.
    EXPECT_EQ(lateral.mPushVector, Vector3Fx(3 * kOne, 0, 0));
    EXPECT_EQ(along.mPushVector, Vector3Fx(0, 0, kOne * 3 / 2));
    Car& k = kart(0, 15 * kOne);
    // The kart starts with a push velocity of (1, 0, 0).
    k.mBehavior.mPushAreaVelocity = Vector3Fx(kOne, 0, 0);
    CollideInfo info{&k, nullptr, 0};
    lateral.onCollide(info);
    along.onCollide(info);
    lateral.onCollide(info);
    // Each onCollide adds its push vector rather than replacing the velocity: 1 + 3 + 3 = 7 on x,
    // and 1.5 on z from the one along push.
    EXPECT_EQ(k.mBehavior.mPushAreaVelocity, Vector3Fx(7 * kOne, 0, kOne * 3 / 2));
}

TEST_F(AreaTest, ResetFilesTheAreaAgainInItsSectionsSubSpace) {
    ASSERT_TRUE(loadTree(kPushScalar, entry({4, "0", "5", "4", "10"})));
    VOR_PushArea a;
    ASSERT_TRUE(a.init(area(0), nullptr));
    const int home = track->section(4)->mSubSpaceIndex;
    ASSERT_EQ(a.mSubSpaceIndex, home);
    CollisionProcessor::sGetInstance()->deleteObject(&a);
    // The area is moved by hand into sub-space 0, away from section 4's sub-space.
    CollisionProcessor::sGetInstance()->addObject(0, &a);
    a.reset();
    EXPECT_EQ(a.mSubSpaceIndex, home);
    int listed = 0;
    // Walks the sub-space's linked list of objects through mNextObject and counts how often the
    // area appears. Exactly one means reset filed it once and left no duplicate.
    for (CollideObject* o = track->subSpace(home)->mObjects; o != nullptr; o = o->mNextObject) listed += o == &a;
    EXPECT_EQ(listed, 1);
    // Sub-space 0 no longer lists the area, so reset removed it from there before filing it again.
    for (CollideObject* o = track->subSpace(0)->mObjects; o != nullptr; o = o->mNextObject) EXPECT_NE(o, &a);
}

}  // namespace
