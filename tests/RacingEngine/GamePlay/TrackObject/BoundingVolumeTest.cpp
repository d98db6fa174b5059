// Bounding volumes placed from trees built with the tools on the scenario
// kit's ring: the outline and its refusals, a kart run into an edge (the
// slide-back factor against a 64-bit reference, the speed clamp), the probe
// of a standing kart, and the computer karts' steering hint worked by hand.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "tests/RacingEngine/GamePlay/TrackObject/BarrierFixture.h"

namespace {

using barrier::fx;
using barrier::kOne;
using barrier::P2;
using barrier::Placed;
using barrier::units;

constexpr int kVolumeType = 10;
constexpr int kVolumeSection = 2;

// A box of side -2..2, forward 3..7 of section 2, wound so that the outside
// lies on the left of each edge (the side a kart is sent back to).
const std::vector<P2> kBox = {{-2, 3}, {2, 3}, {2, 7}, {-2, 7}};

std::string volumeXml(const std::vector<P2>& points, int trackSection = kVolumeSection) {
    return "<int32 name=\"tracksectionindex\">" + std::to_string(trackSection) + "</int32>" +
           barrier::chainXml(std::vector<int>(points.size(), kVolumeSection), points);
}

// floor((a * b + 2048) / 4096) held in the int32 range, in 64 bits.
int32_t mulRef(int32_t a, int32_t b) {
    const int64_t p = static_cast<int64_t>(a) * b + 2048;
    const int64_t r = p >= 0 ? p / 4096 : -((-p + 4095) / 4096);
    return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

class BoundingVolumeTest : public barrier::BarrierTest {
protected:
    VOR_BoundingVolume& volume() { return object<VOR_BoundingVolume>(); }
    P2 vertex(int i) { return barrier::flat(volume().mPolygon.getVertex(static_cast<unsigned>(i))); }
    // The first edge (box corner 0 to 1): its middle, unit direction and
    // the outward normal (its left).
    P2 edgeMid() { return (vertex(0) + vertex(1)) * 0.5; }
    P2 edgeDir() { return (vertex(1) - vertex(0)).unit(); }
    P2 outward() { return edgeDir().left(); }
    // Signed distance of a point from the first edge's line, outward positive.
    double outside(const P2& p) { return (p - vertex(0)).dot(outward()); }
};

TEST_F(BoundingVolumeTest, TheOutlineLiesOnTheRoadAndIsFiledInItsSection) {
    load({{kVolumeType, -1, 0, 0, volumeXml(kBox)}});
    ASSERT_EQ(count(), 1);
    VOR_BoundingVolume& v = volume();
    EXPECT_EQ(v.getClass(), ECO_BoundingVolume);
    EXPECT_EQ(v.mKind, 2);
    EXPECT_EQ(v.getTrackPosition(), nullptr);
    EXPECT_EQ(v.mTrackSectionIndex, kVolumeSection);
    ASSERT_EQ(v.mPolygon.getVertexCount(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.mPolygon.getVertex(static_cast<unsigned>(i)), ground(kVolumeSection, kBox[i].x, kBox[i].z)) << i;
    // The winding the other tests rely on: the box's centre lies on the
    // right of its first edge.
    EXPECT_LT(outside((vertex(0) + vertex(2)) * 0.5), -1.0);
    // Filed at once, and again by the reset of the ready stage (two
    // sections a sub-space).
    EXPECT_EQ(v.mSubSpaceIndex, 1);
    race->ready();
    EXPECT_EQ(v.mSubSpaceIndex, 1);
}

TEST_F(BoundingVolumeTest, BadOutlinesAreRefusedWithATrace) {
    std::vector<P2> hundred, hundredOne;
    for (int i = 0; i < 101; ++i) (i < 100 ? hundred : hundredOne).push_back({0.01 * i, 4.0});
    hundredOne.insert(hundredOne.begin(), hundred.begin(), hundred.end());
    const std::string ids2 = objkit::arrayXml("sectionid", "int32", {"2", "2"});
    const struct {
        const char* what;
        std::string entry;
        bool kept;
    } cases[] = {
        {"two points", volumeXml({{0, 3}, {1, 3}}), true},
        {"a hundred points", volumeXml(hundred), true},
        {"a hundred and one points", volumeXml(hundredOne), false},
        {"one point", volumeXml({{0, 3}}), false},
        {"no arrays", "<int32 name=\"tracksectionindex\">2</int32>", false},
        {"short side distances",
         ids2 + objkit::countingFx32Array("sidedistance", 1) + objkit::countingFx32Array("forwarddistance", 2) +
             objkit::countingFx32Array("height", 2),
         false},
        {"short heights",
         ids2 + objkit::countingFx32Array("sidedistance", 2) + objkit::countingFx32Array("forwarddistance", 2) +
             objkit::countingFx32Array("height", 1),
         false},
        {"a point's section outside",
         "<int32 name=\"tracksectionindex\">2</int32>" + barrier::chainXml({2, 12}, {{0, 3}, {1, 3}}), false},
        {"the volume's section outside", volumeXml(kBox, -3), false},
    };
    for (const auto& c : cases) {
        const std::string out = load({{kVolumeType, -1, 0, 0, c.entry}});
        EXPECT_EQ(count(), c.kept ? 1 : 0) << c.what << out;
        if (!c.kept) EXPECT_NE(out.find("placement refused"), std::string::npos) << c.what << out;
    }
}

TEST_F(BoundingVolumeTest, AKartRunIntoAnEdgeIsSentBackWithTheSlideFactor) {
    load({{kVolumeType, -1, 0, 0, volumeXml(kBox)}});
    ASSERT_EQ(count(), 1);
    // A kart crossing the first edge at a slant, 0.3 past it; the same
    // end point reached from two starting points.
    const P2 in = edgeDir() * 0.7 - outward();
    const P2 cur = edgeMid() - outward() * 0.3;
    Vector2Fx data[2];
    Vector3Fx prev[2], at[2];
    for (int k = 0; k < 2; ++k) {
        Car& car = pose(0, kVolumeSection, cur, in * (1.0 + k), in);
        prev[k] = car.mBehavior.getPrevPosition();
        at[k] = car.getTrackPosition()->mLane.mGroundPosition;
        const CollideResult r = volume().collide(&car);
        ASSERT_TRUE(bool(r.mHit)) << k;
        EXPECT_EQ(r.mReceiver, &volume());
        EXPECT_EQ(r.mOther, &car);
        ASSERT_EQ(r.mDataSize, 8);
        data[k] = *static_cast<const Vector2Fx*>(r.mData);
        gMemFree(r.mData);
        // The correction (the track point's foot on the edge line, radius
        // + 0.1 outwards, less the previous position) plus 1.025 of the
        // step taken back.
        const P2 p = barrier::flat(prev[k]), c = barrier::flat(at[k]);
        const P2 foot = vertex(0) + edgeDir() * (c - vertex(0)).dot(edgeDir());
        const P2 expect = foot + outward() * 0.9 - p + (p - c) * (4198.0 / 4096);
        EXPECT_NEAR(units(data[k].x), expect.x, 8.0 / kOne) << k;
        EXPECT_NEAR(units(data[k].y), expect.z, 8.0 / kOne) << k;
    }
    ASSERT_EQ(at[0], at[1]);
    // Same end point and edge: the two corrections differ by the starting
    // points only, so the slide-back products show exactly.
    const int32_t dx = static_cast<int32_t>(prev[0].x) - prev[1].x, dz = static_cast<int32_t>(prev[0].z) - prev[1].z;
    EXPECT_EQ(data[1].x - data[0].x, dx + mulRef(4198, prev[1].x - at[1].x) - mulRef(4198, prev[0].x - at[0].x));
    EXPECT_EQ(data[1].y - data[0].y, dz + mulRef(4198, prev[1].z - at[1].z) - mulRef(4198, prev[0].z - at[0].z));
}

TEST_F(BoundingVolumeTest, TheReactionClampsTheSpeedAndPutsTheKartBackOutside) {
    load({{kVolumeType, -1, 0, 0, volumeXml(kBox)}});
    ASSERT_EQ(count(), 1);
    const struct { double speed, expect; } cases[] = {{20, 10}, {-20, -10}, {10, 10}, {4, 4}, {-10, -10}};
    for (const auto& c : cases) {
        Car& car = pose(0, kVolumeSection, edgeMid() - outward() * 0.2, outward() * -1.0, outward() * -1.0);
        car.mBehavior.mOnGround = True;
        const CollideResult r = volume().collide(&car);
        ASSERT_TRUE(bool(r.mHit)) << c.speed;
        car.mBehavior.mSpeed = fx(c.speed);
        react(r);
        EXPECT_EQ(car.mBehavior.mSpeed, fx(c.expect)) << c.speed;
        EXPECT_EQ(car.mBehavior.IsCarCollideWithObstacle() & 1u, 1u) << c.speed;
        // Back outside: radius + 0.1 off the edge and 0.025 of the unit
        // step further back, on the road's height.
        const Vector3Fx& p = car.mBehavior.getPosition();
        EXPECT_NEAR(outside(barrier::flat(p)), 0.9 + 0.025, 0.002) << c.speed;
        EXPECT_EQ(p.y, car.getTrackPosition()->mLane.mGroundPosition.y);
    }
}

TEST_F(BoundingVolumeTest, AStandingKartProbesAlongItsBodyDirectionTwiceItsReach) {
    load({{kVolumeType, -1, 0, 0, volumeXml(kBox)}});
    ASSERT_EQ(count(), 1);
    // Footprint 0.2 each way, radius 0.5: it touches the edge from 0.7
    // off; the probe reaches 0.5 + 0.4 = 0.9 either way along the body.
    const struct {
        const char* what;
        double off;
        bool facingEdge;
        bool hit;
    } cases[] = {
        {"facing the edge 0.8 off", 0.8, true, true},
        {"facing the edge 1.0 off", 1.0, true, false},
        {"along the edge 0.8 off", 0.8, false, false},
        {"along the edge touching it", 0.4, false, true},
    };
    for (const auto& c : cases) {
        const P2 facing = c.facingEdge ? outward() : edgeDir();
        Car& car = pose(0, kVolumeSection, edgeMid() - outward() * c.off, P2{0, 0}, facing, 0.2, 0.5);
        ASSERT_EQ(car.mBehavior.getPrevPosition(), car.getTrackPosition()->mLane.mGroundPosition);
        const CollideResult r = volume().collide(&car);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        gMemFree(r.mData);
    }
}

TEST_F(BoundingVolumeTest, TheSteeringSideFollowsTheEdgeAheadWorkedByHand) {
    // A 10 x 10 square wound either way, its first point repeated at the end.
    const auto square = [](bool turned) {
        auto v = std::make_unique<VOR_BoundingVolume>();
        const std::vector<P2> corners = turned ? std::vector<P2>{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}
                                               : std::vector<P2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        for (const P2& p : corners) v->mPolygon.insertVertex(Vector3Fx(fx(p.x), 0, fx(p.z)));
        return v;
    };
    const auto at = [](double x, double z) { return Vector3Fx(fx(x), 0, fx(z)); };
    const Vector3Fx north(0, 0, kOne), south(0, 0, -kOne);
    const struct {
        const char* what;
        bool turned;
        Vector3Fx position, direction;
        int32_t side;
    } cases[] = {
        // Across the bottom edge (1, 0): f.z e.x - f.x e.z = 1, positive.
        {"bottom edge ahead", false, at(5, -5), north, 0},
        // The same edge run the other way (-1, 0): -1.
        {"bottom edge turned", true, at(5, -5), north, 1},
        // Inside: bottom edge 4 behind, top edge (-1, 0) 6 ahead; the nearer.
        {"nearer crossing behind", false, at(5, 4), north, 0},
        {"nearer crossing ahead", false, at(5, 6), north, 1},
        // Both 5 away: the second (the top edge).
        {"tie takes the second", false, at(5, 5), north, 1},
        {"heading south onto the top edge", false, at(5, 15), south, 0},
        // No edge on the line.
        {"nothing crossed", false, at(20, 5), north, 2},
        // f . e against the bottom edge: 3768 is not above 0.92 x 4096, the
        // kart turns towards e (1, 0) or, heading west, towards e too (f.z
        // e.x - f.x e.z = 1606, positive, either way).
        {"3768 along the edge", false, at(5, -1), Vector3Fx(3768, 0, 1606), 0},
        {"-3768 along the edge", false, at(5, -1), Vector3Fx(-3768, 0, 1606), 0},
        // 3769 is: nearly along the edge the kart turns away from it, towards
        // its side of the edge's line (0, -1) below: f.z 0 - f.x (-1) = f.x,
        // positive heading east, negative heading west; inside the square
        // under the top edge the same side (0, -1); above the bottom edge,
        // inside, towards (0, 1).
        {"3769 along the edge", false, at(5, -1), Vector3Fx(3769, 0, 1604), 0},
        {"-3769 along the edge", false, at(5, -1), Vector3Fx(-3769, 0, 1604), 1},
        {"3769 along the top edge inside", false, at(5, 9), Vector3Fx(3769, 0, 1604), 0},
        {"3769 along the bottom edge inside", false, at(5, 1), Vector3Fx(3769, 0, -1604), 1},
        {"-3769 along the turned bottom edge", true, at(5, -1), Vector3Fx(-3769, 0, 1604), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(square(c.turned)->steeringSide(c.position, c.direction), c.side) << c.what;

    // Without the repeated first point the hint's edges skip the last point
    // (0, 10): the edges are (0,0)-(10,0), (10,0)-(10,10) and (10,10) back
    // to (0,0). A line crossing only the top and left edges finds nothing;
    // with the first point repeated it meets the left edge (0, -1): f.z e.x
    // - f.x e.z = 0.707, positive.
    const Vector3Fx diagonal(2896, 0, 2896);
    VOR_BoundingVolume open;
    for (const P2& p : std::vector<P2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        open.mPolygon.insertVertex(Vector3Fx(fx(p.x), 0, fx(p.z)));
    EXPECT_EQ(open.steeringSide(at(-2, 7.5), diagonal), 2);
    EXPECT_EQ(square(false)->steeringSide(at(-2, 7.5), diagonal), 0);
}

TEST_F(BoundingVolumeTest, OnlyComputerKartsGetTheSteeringHint) {
    load({{kVolumeType, -1, 0, 0, volumeXml(kBox)}});
    ASSERT_EQ(count(), 1);
    for (int k : {0, 1}) {
        Car& car = pose(k, kVolumeSection, edgeMid() - outward() * 0.2, outward() * -1.0, outward() * -1.0);
        car.mLaneHint = 0;
        car.mLaneSide = 7;
        const CollideResult r = volume().collide(&car);
        ASSERT_TRUE(bool(r.mHit)) << k;
        react(r);
        if (car.mType == Car::TYPE_PLAYER) {
            EXPECT_EQ(car.mLaneHint, 0);
            EXPECT_EQ(car.mLaneSide, 7);
            continue;
        }
        ASSERT_EQ(car.mType, Car::TYPE_CPU);
        // Heading into the box across its first edge: f is about minus the
        // outward normal, so f . e is near 0 and f.z e.x - f.x e.z = -1.
        EXPECT_EQ(car.mLaneHint, 1);
        EXPECT_EQ(car.mLaneSide, 1);
    }
}

TEST_F(BoundingVolumeTest, OnlyKartsAreTested) {
    load({{kVolumeType, -1, 0, 0, volumeXml(kBox)}, {kVolumeType, -1, 0, 0, volumeXml(kBox)}});
    ASSERT_EQ(count(), 2);
    const CollideResult r = volume().collide(race->objects().getTrackObject(1));
    EXPECT_FALSE(bool(r.mHit));
    EXPECT_EQ(r.mData, nullptr);
}

}  // namespace
