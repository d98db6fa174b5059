// Vendor carts and sliding crates on the scenario kit's ring with obstacle
// paths: the cart's glide with its reset facing and sliding footprint, the
// crate's slide along the road with its heading and sub-space changes, the
// objects without a path, the hit test of karts on the footprint (on the
// ground or jumping for the cart), the knock-over in a collision pass and
// the push-out back to the edge crossed; a computer kart knocked over let
// through until it has driven clear.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Car/Parts/VORCarAction.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Path/PathBox.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_SlidingCrate.h"
#include "RacingEngine/GamePlay/TrackObject/Path/VOR_VendorCart.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;

constexpr int kCartPath = 7;
constexpr int kCratePath = 8;

// Path 7 bends round the ring over sections 2 to 4; path 8 runs from
// section 3 to section 8, four sub-spaces on.
std::vector<trackgen::ObstaclePoint> paths() {
    return {{kCartPath, 2, 0.0, 4.0, 0},
            {kCartPath, 3, 2.0, 5.0, 0},
            {kCartPath, 4, -1.0, 6.0, 0},
            {kCratePath, 3, -2.0, 8.0, 0},
            {kCratePath, 8, 2.0, 5.0, 0}};
}

fx32 fx(double v) { return static_cast<fx32>(std::lround(v * kOne)); }
double units(fx32 v) { return v / double(kOne); }
double flatGap(const Vector3Fx& a, const Vector3Fx& b) { return std::hypot(units(a.x - b.x), units(a.z - b.z)); }

class PathBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        life.gameLogicData();
        race = std::make_unique<objkit::RingRace>(ring);
        cartRes.setFootprint(fx(2.0), fx(4.0));
        crateRes.setFootprint(fx(1.5), fx(1.5));
        crateRes.mHeightOffset = fx(0.25);
    }
    void TearDown() override {
        race.reset();
        life.stopAll();
    }
    // A cart at (side, forward) of section on path id, gliding at speed.
    std::unique_ptr<VOR_VendorCart> cart(int section, double side, double forward, int id, double speed = 3.0) {
        auto c = std::make_unique<VOR_VendorCart>(&cartRes);
        c->mTrackSectionIndex = section;
        c->mStartSideDistance = fx(side);
        c->mStartForwardDistance = fx(forward);
        c->mPathId = id;
        c->mSpeed = fx(speed);
        qzk_test::captureStdout([&] { c->reset(); });
        return c;
    }
    std::unique_ptr<VOR_SlidingCrate> crate(int section, double side, double forward, int id, double speed = 4.0) {
        auto c = std::make_unique<VOR_SlidingCrate>(&crateRes);
        c->mTrackSectionIndex = section;
        c->mStartSideDistance = fx(side);
        c->mStartForwardDistance = fx(forward);
        c->mStartHeight = fx(0.5);
        c->mTravelHeight = fx(0.75);
        c->mPathId = id;
        c->mSpeed = fx(speed);
        c->mOrientation = PathBox::orientation(*ring.section(section), c->mStartSideDistance, c->mStartForwardDistance);
        qzk_test::captureStdout([&] { c->reset(); });
        return c;
    }
    Vector3Fx pointPosition(int i) const {
        const ObstaclePathPoint& p = ring.mInfo.getObstaclePoints()[i];
        Vector3Fx out;
        ring.section(p.mSectionId)->computePosition(p.mSideDistance, p.mForwardDistance, out);
        return out;
    }
    // Kart k standing at world point p (behaviour and kart), on the ground.
    Car& kartAt(int k, int section, const Vector3Fx& p) {
        race->placeKart(k, section, 5.0, 0.0, 0.0);
        Car& kart = race->kart(k);
        kart.mBehavior.mPosition = p;
        kart.mPosition = p;
        kart.mGroundPoint = p;
        kart.mBehavior.mOnGround = True;
        kart.getTrackPosition()->mCapsule.mRadius = fx(0.5);
        return kart;
    }

    qzk_test::Services life;  // the logic data and the tree
    objkit::Ring ring{12, paths()};
    std::unique_ptr<objkit::RingRace> race;
    VendorCartResource cartRes;
    SlidingCrateResources crateRes;
};

TEST_F(PathBoxTest, TheCartGlidesThroughItsPointsKeepingItsResetFacing) {
    auto c = cart(2, 0.0, 1.0, kCartPath);
    EXPECT_EQ(c->getClass(), ECO_VendorCart);
    EXPECT_EQ(c->mKind, 0);
    // On the road at its placement, the first point its target.
    // x and z from its track position, the height from its section's ground.
    Vector3Fx ground;
    ring.section(2)->computeGroundPosition(0, kOne, ground);
    const Vector3Fx& lane = c->getTrackPosition()->mLane.mGroundPosition;
    EXPECT_EQ(c->mPosition, Vector3Fx(lane.x, ground.y, lane.z));
    EXPECT_NEAR(flatGap(c->mPosition, ground), 0, 0.01);
    EXPECT_EQ(c->mTravelHeight, ground.y);
    EXPECT_EQ(c->mTargetPosition, pointPosition(0));
    EXPECT_EQ(c->mSubSpaceIndex, 1);
    const Matrix33Fx facing = c->mOrientation;
    const Vector3Fx start = c->mPosition;
    const VORTriangle3D a0 = c->mTriangleA, b0 = c->mTriangleB;
    // Footprint: 4.0 long along D, 2.0 wide along S about the position.
    EXPECT_NEAR(flatGap(a0.mV0, a0.mV1), 4.0, 0.01);
    EXPECT_NEAR(flatGap(a0.mV1, a0.mV2), 2.0, 0.01);

    // 0.05 s frames at 3.0 a second: it comes within 0.5 of each point in
    // turn and wraps to the first again.
    std::vector<int> reached;
    for (int frame = 0; frame < 400 && reached.size() < 4; ++frame) {
        c->updatePosition(fx(0.05));
        const int next = int(reached.size()) % 3;
        if (flatGap(c->mPosition, pointPosition(next)) < 0.5) reached.push_back(next);
        ASSERT_EQ(c->mPosition.y, c->mTravelHeight);
        // The frame never turns; the footprint moves with the position.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) ASSERT_EQ(c->mOrientation.m[r][k], facing.m[r][k]);
        const fx32 dx = c->mPosition.x - start.x, dz = c->mPosition.z - start.z;
        ASSERT_EQ(c->mTriangleA.mV1, Vector3Fx(a0.mV1.x + dx, c->mTravelHeight, a0.mV1.z + dz));
        ASSERT_EQ(c->mTriangleB.mV2, Vector3Fx(b0.mV2.x + dx, c->mTravelHeight, b0.mV2.z + dz));
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
    // It stayed filed where it started.
    EXPECT_EQ(c->mSubSpaceIndex, 1);
}

TEST_F(PathBoxTest, AFastCartStopsOnItsTargetInsteadOfSwingingPastIt) {
    // 30.0 a second in 0.1 s frames: steps of 3.0 against points closer
    // than that would never come within 0.5 of them.
    auto c = cart(2, 0.0, 1.0, kCartPath, 30.0);
    c->updatePosition(fx(0.1));
    EXPECT_EQ(c->mPosition.x, pointPosition(0).x);
    EXPECT_EQ(c->mPosition.z, pointPosition(0).z);
    c->updatePosition(fx(0.1));  // moves on toward the second point
    EXPECT_EQ(c->mTargetPosition, pointPosition(1));
}

TEST_F(PathBoxTest, WithoutAPathTheObjectsStayAtTheirPlacement) {
    for (int id : {-1, 42}) {
        auto c = cart(2, 1.0, 3.0, id);
        auto k = crate(5, -1.0, 3.0, id);
        EXPECT_EQ(c->mPathInfo, nullptr);
        const Vector3Fx cartAt = c->mPosition, crateAt = k->mPosition;
        const VORTriangle3D footprint = c->mTriangleA;
        for (int frame = 0; frame < 30; ++frame) {
            c->updatePosition(fx(0.1));
            k->updatePosition(fx(0.1));
        }
        EXPECT_EQ(c->mPosition, cartAt) << id;
        EXPECT_EQ(c->mTriangleA.mV0, footprint.mV0) << id;
        EXPECT_EQ(c->mDirection, Vector3Fx::ZERO) << id;
        EXPECT_EQ(k->mPosition, crateAt) << id;
        EXPECT_EQ(k->mDirection, Vector3Fx::ZERO) << id;
    }
}

TEST_F(PathBoxTest, TheCrateSlidesAlongTheRoadAtItsHeightAndChangesSubSpace) {
    auto k = crate(3, 0.0, 2.0, kCratePath);
    EXPECT_EQ(k->getClass(), ECO_SlidingCrate);
    EXPECT_EQ(k->mSubSpaceIndex, 1);
    EXPECT_EQ(k->mPosition.y, fx(0.75));
    EXPECT_EQ(k->mTargetPosition, pointPosition(3));
    std::vector<int> subSpaces{k->mSubSpaceIndex};
    bool reachedFirst = false, reachedSecond = false;
    for (int frame = 0; frame < 600 && !reachedSecond; ++frame) {
        const double before = flatGap(k->mPosition, k->mTargetPosition);
        const Vector3Fx target = k->mTargetPosition;
        const Vector3Fx t = k->getTrackPosition()->mLane.mLaneDirection;
        k->updatePosition(fx(0.05));
        // Heading: the arc cosine of the direction against the lane's
        // direction before the move, in degrees (double reference).
        const Vector3Fx& d = k->mDirection;
        const double dot = (double(d.x) * t.x + double(d.y) * t.y + double(d.z) * t.z) / (kOne * double(kOne));
        const double degrees = std::acos(std::max(-1.0, std::min(1.0, dot))) * 180.0 / M_PI;
        ASSERT_NEAR(std::abs(k->mCounter) / double(kOne), degrees, 0.2) << frame;
        // Every step brings it closer to its target (the turn's sign fits
        // the road's heading rule), at its travel height.
        if (k->mTargetPosition == target && before > 0.3) ASSERT_LT(flatGap(k->mPosition, target), before) << frame;
        ASSERT_EQ(k->mPosition.y, fx(0.75));
        if (subSpaces.back() != k->mSubSpaceIndex) subSpaces.push_back(k->mSubSpaceIndex);
        reachedFirst = reachedFirst || flatGap(k->mPosition, pointPosition(3)) < 0.5;
        reachedSecond = reachedFirst && flatGap(k->mPosition, pointPosition(4)) < 0.5;
    }
    EXPECT_TRUE(reachedSecond);
    EXPECT_EQ(subSpaces, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(k->mSubSpaceIndex, k->getTrackPosition()->mLane.mSection->mSubSpaceIndex);
    // Its footprint follows its track position with normals of its own.
    EXPECT_EQ(k->mTriangleA.mV0.y + k->mTriangleA.mV2.y, 2 * fx(0.75));
    EXPECT_NE(k->mTriangleA.mNormal, Vector3Fx::ZERO);
}

TEST_F(PathBoxTest, ACrateTurnsLeftAndRightWithOppositeSigns) {
    // The same start, targets either side of the road ahead.
    auto left = crate(3, 0.0, 2.0, kCratePath);
    auto right = crate(3, 0.0, 2.0, kCratePath);
    Vector3Fx l, r;
    ring.section(3)->computePosition(fx(4.0), fx(8.0), l);
    ring.section(3)->computePosition(fx(-4.0), fx(8.0), r);
    left->mTargetPosition = l;
    right->mTargetPosition = r;
    left->updatePosition(fx(0.05));
    right->updatePosition(fx(0.05));
    EXPECT_GT(std::abs(left->mCounter), 10 * kOne);
    EXPECT_GT(std::abs(right->mCounter), 10 * kOne);
    EXPECT_EQ(left->mCounter > 0, right->mCounter < 0);
}

TEST_F(PathBoxTest, KartsOnTheFootprintAreHitTheCartOnlyOnTheGroundOrJumping) {
    auto c = cart(2, 0.0, 4.0, kCartPath);
    auto k = crate(5, 0.0, 4.0, kCratePath);
    Car& onCart = kartAt(0, 2, c->mPosition);
    Car& onCrate = kartAt(1, 5, k->mPosition);
    // 3.0 along the length from the centre: outside the 4.0 long box.
    const Vector3Fx d(c->mOrientation.m[0][0], 0, c->mOrientation.m[0][2]);
    Car& beside = kartAt(2, 2, c->mPosition + d * fx(3.0));
    const CollideResult hit = c->collide(&onCart);
    EXPECT_TRUE(hit.mHit);
    EXPECT_EQ(hit.mReceiver, c.get());
    EXPECT_EQ(hit.mOther, &onCart);
    EXPECT_EQ(hit.mData, nullptr);
    EXPECT_TRUE(k->collide(&onCrate).mHit);
    EXPECT_FALSE(c->collide(&beside).mHit);
    EXPECT_FALSE(c->collide(k.get()).mHit) << "only karts";
    onCart.mBehavior.mOnGround = False;
    onCrate.mBehavior.mOnGround = False;
    EXPECT_FALSE(c->collide(&onCart).mHit) << "airborne";
    EXPECT_TRUE(k->collide(&onCrate).mHit) << "the crate hits karts in the air too";
    onCart.mBehavior.mStatus |= VORCarBehavior::CBS_JUMP;
    EXPECT_TRUE(c->collide(&onCart).mHit) << "jumping";
}

TEST_F(PathBoxTest, ACollisionPassKnocksTheKartOverAwayFromTheCart) {
    auto c = cart(2, 0.0, 4.0, kCartPath, 0.0);
    // A standing kart 0.6 to the side of the cart's centre (its own pass
    // puts it on its lane's ground).
    race->placeKart(0, 2, 4.0, 0.6, 0.0);
    Car& kart = race->kart(0);
    Vector3Fx g;
    ring.section(2)->computeGroundPosition(fx(0.6), fx(4.0), g);
    kart.mGroundPoint = g;
    kart.mPosition = g;
    kart.mBehavior.mOnGround = True;
    kart.mBehavior.mSpeed = fx(3.0);
    kart.getTrackPosition()->mCapsule.mRadius = fx(0.5);
    CollisionProcessor::sGetInstance()->update(fx(0.05));
    const double ax = units(g.x - c->mPosition.x), az = units(g.z - c->mPosition.z), n = std::hypot(ax, az);
    EXPECT_NE(kart.mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
    EXPECT_EQ(kart.mBehavior.mRollDir, ECarRollDirection(7));
    EXPECT_NE(kart.mBehavior.mIncomingAction.mAction & VORCarAction::TURN_OVER, 0u);
    EXPECT_EQ(kart.mBehavior.mSpeed, 40960);
    EXPECT_NEAR(kart.mBehavior.mVelocityDir.x, ax / n * kOne, 8);
    EXPECT_NEAR(kart.mBehavior.mVelocityDir.z, az / n * kOne, 8);
    EXPECT_EQ(kart.mBehavior.mVelocityDir.y, 0);
    // It stood still: it stays where it was.
    EXPECT_EQ(kart.mBehavior.getPosition(), kart.getTrackPosition()->mLane.mGroundPosition);
}

// A computer kart knocked over lands facing the cart or crate and its
// driver keeps its line: the object lets it through (no hit, so no knock
// and no push-out) until the kart has driven 30.0 clear of where it was
// knocked; then it is hit again. The player's kart is hit every time.
TEST_F(PathBoxTest, AComputerKartKnockedOverIsLetThroughUntilClear) {
    auto c = cart(2, 0.0, 4.0, kCartPath, 0.0);
    auto k = crate(5, 0.0, 4.0, kCratePath, 0.0);
    const struct {
        const char* what;
        VOR_AIPathTrackObject* object;
        int section;
        int across;  // a section of the ring over 30.0 away
    } objects[] = {{"cart", c.get(), 2, 8}, {"crate", k.get(), 5, 11}};
    ASSERT_EQ(race->kart(0).mType, Car::TYPE_PLAYER);
    ASSERT_EQ(race->kart(1).mType, Car::TYPE_CPU);
    for (const auto& o : objects) {
        // Kart i standing on the object's centre, landed: whether it is hit
        // (the collision pass's test and reaction).
        const auto meets = [&](int i) {
            Car& kart = kartAt(i, o.section, o.object->mPosition);
            kart.mBehavior.mStatus &= ~VORCarBehavior::CBS_TURNOVER;
            kart.mBehavior.mSpeed = fx(3.0);
            const CollideResult r = o.object->collide(&kart);
            if (!r.mHit) return false;
            CollideInfo info;
            info.mCollideObject = &kart;
            o.object->onCollide(info);
            EXPECT_EQ(kart.mBehavior.mSpeed, 40960) << o.what;
            return true;
        };
        EXPECT_TRUE(meets(1)) << o.what;
        EXPECT_TRUE(meets(0)) << o.what;
        EXPECT_FALSE(meets(1)) << o.what << ": knocked over, let through";
        EXPECT_EQ(race->kart(1).mBehavior.mSpeed, fx(3.0)) << o.what;
        EXPECT_TRUE(meets(0)) << o.what;
        // Across the ring, a frame run (the kart follows its throws there).
        race->placeKart(1, o.across, 5.0, 0.0, 0.0);
        race->frame(fx(0.05));
        EXPECT_GT(flatGap(race->kart(1).mPosition, o.object->mPosition), 30.0) << o.what;
        EXPECT_TRUE(meets(1)) << o.what << ": clear, hit again";
        EXPECT_FALSE(meets(1)) << o.what;
    }
}

TEST_F(PathBoxTest, TheFactoryMakesCartsAndCratesFromTheirEntries) {
    qzk_test::TempFolder folder;
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    const auto path = [](int id) { return "<int32 name=\"pathid\">" + std::to_string(id) + "</int32>"; };
    const std::vector<objkit::Placed> placed = {
        {4, 2, 0.0, 3.0, path(kCartPath) + "<fx32 name=\"speed\">2.5</fx32>"},
        {6, 3, 1.0, 2.0,
         path(kCratePath) + "<fx32 name=\"speed\">4</fx32><fx32 name=\"height\">0.5</fx32><int32 "
                            "name=\"boxtype\">3</int32>"},
        {4, 5, 0.0, 3.0, path(-1)},
        {6, 99, 0.0, 3.0, path(kCratePath)},
    };
    bool mounted = false;
    std::string out = qzk_test::captureStdout(
        [&] { mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({placed})), run); });
    ASSERT_TRUE(mounted) << out;
    out = qzk_test::captureStdout([&] { race->loadObjects(0); });
    // The entry on a section the ring lacks is refused.
    ASSERT_EQ(race->objects().getTrackObjectNum(), 3) << out;
    EXPECT_NE(out.find("path id -1; it stays at its placement"), std::string::npos) << out;
    auto* c = static_cast<VOR_VendorCart*>(race->objects().getTrackObject(0));
    auto* k = static_cast<VOR_SlidingCrate*>(race->objects().getTrackObject(1));
    auto* still = static_cast<VOR_VendorCart*>(race->objects().getTrackObject(2));
    ASSERT_EQ(c->getClass(), ECO_VendorCart);
    ASSERT_EQ(k->getClass(), ECO_SlidingCrate);
    EXPECT_EQ(c->mSpeed, fx(2.5));
    EXPECT_EQ(c->mTargetPosition, pointPosition(0));
    EXPECT_EQ(k->mSpeed, 4 * kOne);
    EXPECT_EQ(k->mBoxType, 3);
    EXPECT_EQ(k->mTravelHeight, kOne / 2);  // no configuration: no offset
    EXPECT_EQ(k->mTargetPosition, pointPosition(3));
    EXPECT_EQ(still->mPathInfo, nullptr);
}

class PushOutTest : public PathBoxTest {
protected:
    // A square footprint 4.0 by 2.0 (x by z) about the road point at side
    // 0, forward 5.0 of section 4.
    void SetUp() override {
        PathBoxTest::SetUp();
        ring.section(4)->computeGroundPosition(0, fx(5.0), centre);
        const Vector3Fx w[4] = {corner(-2, -1), corner(2, -1), corner(2, 1), corner(-2, 1)};
        PathBox::writeFootprint(w, a, b);
    }
    Vector3Fx corner(double x, double z) const { return centre + Vector3Fx(fx(x), 0, fx(z)); }
    // Kart 0 moved in this frame from `from` to `to`.
    Car& moved(const Vector3Fx& from, const Vector3Fx& to) {
        Car& k = kartAt(0, 4, from);
        Vector3Fx at = to;
        k.getTrackPosition()->mLane.calculate2DPositionOnTrack(at, ring.section(4));
        k.mBehavior.mPosition = to;
        return k;
    }

    Vector3Fx centre;
    VORTriangle3D a, b;
};

TEST_F(PushOutTest, AKartThatCrossedTwoEdgesLandsOnTheOneNearerItsPosition) {
    const struct {
        Vector3Fx from, to, edge;
    } cases[] = {
        // From the left, through the box, now near the right edge.
        {corner(-3, 0), corner(1.5, 0), corner(2, 0)},
        // From the right, now near the right edge it crossed.
        {corner(3, 0.5), corner(1.2, 0.5), corner(2, 0.5)},
        // Down across the box from the far side: the near edge is z = 1.
        {corner(0.5, -2), corner(0.5, 0.75), corner(0.5, 1)},
    };
    for (const auto& c : cases) {
        Car& k = moved(c.from, c.to);
        PathBox::pushOut(k, a, b);
        const Vector3Fx& p = k.mBehavior.getPosition();
        EXPECT_NEAR(units(p.x - c.edge.x), 0, 0.03) << units(c.to.x - centre.x);
        EXPECT_NEAR(units(p.z - c.edge.z), 0, 0.03) << units(c.to.z - centre.z);
        EXPECT_EQ(p.y, c.to.y);
        EXPECT_NEAR(flatGap(k.getTrackPosition()->mLane.mGroundPosition, c.edge), 0, 0.03);
    }
}

TEST_F(PushOutTest, AKartThatBarelyMovedOrMeetsNoEdgeStays) {
    // 99 raw units since the last frame: not moved enough.
    Car& still = moved(corner(0.5, 0), corner(0.5, 0) + Vector3Fx(99, 0, 0));
    const Vector3Fx track = still.getTrackPosition()->mLane.mGroundPosition;
    PathBox::pushOut(still, a, b);
    EXPECT_EQ(still.mBehavior.getPosition(), corner(0.5, 0) + Vector3Fx(99, 0, 0));
    EXPECT_EQ(still.getTrackPosition()->mLane.mGroundPosition, track);
    // A footprint without area: no edge is met, the kart stays.
    VORTriangle3D flatA, flatB;
    const Vector3Fx point[4] = {centre, centre, centre, centre};
    PathBox::writeFootprint(point, flatA, flatB);
    Car& k = moved(corner(-3, 0), corner(1.5, 0));
    PathBox::pushOut(k, flatA, flatB);
    EXPECT_EQ(k.mBehavior.getPosition(), corner(1.5, 0));
}

}  // namespace

namespace {

// A sliding crate on a straight road banked by 15 degrees (its right side,
// -x, lower): the ground under its path rises toward the left, the crate
// keeps its travel height and its footprint follows its track position.
TEST(BankedRoadTest, ACrateKeepsItsTravelHeightOnABankedRoad) {
    qzk_test::Services life;
    life.gameLogicData();
    life.collisionProcessor();
    {
        trackgen::Options o = trk::straight(4);
        o.bank = 15.0;
        o.perSubSpace = 2;
        // From the right border (positive side distances) to the left one,
        // across two sections.
        o.obstaclePoints = {{1, 0, 5.0, 4.0, 0}, {1, 1, -5.0, 6.0, 0}};
        trk::LoadedTrack road(trk::generate(o));
        ASSERT_TRUE(road.loaded);
        CollisionProcessor::sGetInstance()->initSubSpace();
        Vector3Fx left, right;
        road.section(1)->computeGroundPosition(fx(5.0), fx(5.0), right);
        road.section(1)->computeGroundPosition(fx(-5.0), fx(5.0), left);
        // 10.0 across the slope at 15 degrees: 10 sin 15 = 2.59 lower on the right.
        EXPECT_NEAR(units(left.y - right.y), 10.0 * std::sin(15.0 * M_PI / 180.0), 0.01);
        // The road normal leans toward the right (-x) by the bank.
        Vector3Fx normal;
        road.section(1)->computeCurrentShapeNormal(0, fx(5.0), normal);
        EXPECT_NEAR(units(normal.x), -std::sin(15.0 * M_PI / 180.0), 0.002);
        EXPECT_NEAR(units(normal.y), std::cos(15.0 * M_PI / 180.0), 0.002);
        // The generator refuses a bank of 60 degrees or more.
        trackgen::Options steep = o;
        steep.bank = 60.0;
        std::string error;
        EXPECT_TRUE(trackgen::build(steep, &error).collision.empty());
        EXPECT_NE(error.find("bank"), std::string::npos) << error;

        SlidingCrateResources res;
        res.setFootprint(fx(1.0), fx(1.0));
        res.mHeightOffset = fx(0.5);
        VOR_SlidingCrate crate(&res);
        crate.mTrackSectionIndex = 0;
        crate.mStartForwardDistance = fx(2.0);
        crate.mPathId = 1;
        crate.mSpeed = fx(4.0);
        crate.mTravelHeight = fx(1.5);
        crate.mOrientation = PathBox::orientation(*road.section(0), 0, fx(2.0));
        crate.reset();
        double lowestGround = 1e9, highestGround = -1e9;
        for (int frame = 0; frame < 80; ++frame) {
            crate.updatePosition(fx(0.05));
            const Vector3Fx& ground = crate.getTrackPosition()->mLane.mGroundPosition;
            lowestGround = std::min(lowestGround, units(ground.y));
            highestGround = std::max(highestGround, units(ground.y));
            ASSERT_EQ(crate.mPosition, Vector3Fx(ground.x, fx(1.5), ground.z)) << frame;
            // The footprint's centre (the middle of corners 0 and 2) is the
            // position on x/z, at the travel height.
            const VORTriangle3D& a = crate.mTriangleA;
            EXPECT_NEAR(units(a.mV0.x + a.mV2.x) / 2, units(ground.x), 0.002) << frame;
            EXPECT_NEAR(units(a.mV0.z + a.mV2.z) / 2, units(ground.z), 0.002) << frame;
        }
        // Its path took it across the slope.
        EXPECT_GT(highestGround - lowestGround, 1.0);
    }
}

}  // namespace
