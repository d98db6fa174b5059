// Ramps placed from a tree built with the tools on the scenario kit's ring,
// with scripted karts: the hump's geometry against a fixed-point reference
// written from the layout rule, boarding over a foot line, side hits and
// their correction, leaving, the surface under the kart and the flat cases.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_Ramp.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;
using objkit::Placed;

constexpr int kRampType = 3;
constexpr int kSection = 2;

// The ramp's own members after the placement members.
std::string shape(double degree, double width, double length) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "<fx32 name=\"degree\">%.4f</fx32><fx32 name=\"width\">%.4f</fx32>"
                  "<fx32 name=\"length\">%.4f</fx32>",
                  degree, width, length);
    return text;
}

// Reference arithmetic written from the rule: rounded, saturating products
// and plain 32-bit sums.
int32_t mulRef(int32_t a, int32_t b) {
    const int64_t p = static_cast<int64_t>(a) * b;
    const int64_t r = p >= 0 ? (p + 2048) / 4096 : -((-p + 2047) / 4096);  // floor((p + 2048) / 4096)
    return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}
int32_t addRef(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
Vector3Fx scaleRef(const Vector3Fx& v, int32_t s) { return Vector3Fx(mulRef(v.x, s), mulRef(v.y, s), mulRef(v.z, s)); }
Vector3Fx addRef(const Vector3Fx& a, const Vector3Fx& b) {
    return Vector3Fx(addRef(a.x, b.x), addRef(a.y, b.y), addRef(a.z, b.z));
}
Vector3Fx negRef(const Vector3Fx& v) { return Vector3Fx(-v.x, -v.y, -v.z); }

class RampTest : public ::testing::Test {
protected:
    void TearDown() override {
        race.reset();
        life.stopAll();
    }
    // Loads the ramps as track 0 of a tree built with the tools; the output.
    std::string load(const std::vector<Placed>& ramps) {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        std::string out = qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({ramps})), run);
        });
        EXPECT_TRUE(mounted);
        if (!mounted) return out;
        return out + qzk_test::captureStdout([&] { race->loadObjects(0); });
    }
    VOR_Ramp& ramp(int i = 0) { return *static_cast<VOR_Ramp*>(race->objects().getTrackObject(i)); }
    // Kart 0 moved in one step from `from` to `to` (world points, put on the
    // road of the ramp's section) with a footprint of 1.0 each way and
    // radius 0.8.
    Car& move(const Vector3Fx& from, const Vector3Fx& to) {
        race->placeKart(0, kSection, 5.0, 0.0, 0.0);
        racekit::TestKart& k = race->kart(0);
        CarOnTrack* t = k.getTrackPosition();
        Vector3Fx at = from;
        t->mLane.calculate2DPositionOnTrack(at, ring.section(kSection));
        const Vector3Fx prev = t->mLane.mGroundPosition;
        at = to;
        t->mLane.calculate2DPositionOnTrack(at, ring.section(kSection));
        t->mLastCapsule.init(kOne, kOne, 3277, False);
        k.mBehavior.mPrevPosition = prev;
        k.mBehavior.mPosition = t->mLane.mGroundPosition;
        return k;
    }
    const Vector3Fx& trackPoint() { return race->kart(0).getTrackPosition()->mLane.mGroundPosition; }
    // A point of the ramp's base: centre + a across + l along (units).
    Vector3Fx at(const VOR_Ramp& r, double across, double along) {
        const auto s = [](double v) { return static_cast<fx32>(std::lround(v * kOne)); };
        return addRef(r.mGroundPosition, addRef(scaleRef(r.mAcrossDir, s(across)), scaleRef(r.mAlongDir, s(along))));
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the tree
    objkit::Ring ring;
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
};

TEST_F(RampTest, VerticesFollowTheLayoutRuleBitForBit) {
    for (double degree : {10.0, 27.5, -15.0, 45.0}) {
        load({{kRampType, kSection, 1.5, 4.0, shape(degree, 5.0, 3.0)}});
        ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
        const VOR_Ramp& r = ramp();
        EXPECT_EQ(r.getClass(), ECO_Ramp);
        EXPECT_EQ(r.mTrackSectionIndex, kSection);
        EXPECT_EQ(r.mWidth, 5 * kOne);
        EXPECT_EQ(r.mLength, 3 * kOne);
        Vector3Fx g, n;
        ring.section(kSection)->computeGroundPosition(3 * kOne / 2, 4 * kOne, g);
        ring.section(kSection)->computeCurrentShapeNormal(3 * kOne / 2, 4 * kOne, n);
        EXPECT_EQ(r.mGroundPosition, g);
        EXPECT_EQ(r.mPosition, g);
        EXPECT_EQ(r.mGroundNormal, n);
        // Half extents truncate: 2.5 and 1.5 exactly.
        const int32_t w = 5 * kOne / 2, l = 3 * kOne / 2;
        const Vector3Fx a = scaleRef(r.mAcrossDir, w), b = scaleRef(r.mAlongDir, l);
        const Vector3Fx expect[4] = {addRef(addRef(g, a), b), addRef(addRef(g, negRef(a)), negRef(b)),
                                     addRef(addRef(g, negRef(a)), b), addRef(addRef(g, a), negRef(b))};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(r.mVertices[k], expect[k]) << degree << " vertex " << k;
        // Ridge height: l x (sin / cos), the quotient truncated toward zero.
        const int index = Angle::degreesToIndex(static_cast<fx32>(std::lround(degree * kOne)));
        const int64_t sine = gSinIdx(index), cosine = gCosIdx(index);
        const int32_t tangent = static_cast<int32_t>(sine * 4096 / cosine);
        const int32_t h = mulRef(l, tangent);
        EXPECT_NEAR(h, std::lround(1.5 * std::tan(degree * M_PI / 180) * kOne), 40) << degree;
        const Vector3Fx ridge[2] = {addRef(scaleRef(addRef(expect[0], expect[3]), kOne / 2), scaleRef(n, h)),
                                    addRef(scaleRef(addRef(expect[1], expect[2]), kOne / 2), scaleRef(n, h))};
        EXPECT_EQ(r.mVertices[4], ridge[0]) << degree;
        EXPECT_EQ(r.mVertices[5], ridge[1]) << degree;
        // The frame: along and across lie in the road plane, square to each other.
        EXPECT_NEAR(r.mAlongDir.dotProduct(n), 0, 8);
        EXPECT_NEAR(r.mAcrossDir.dotProduct(r.mAlongDir), 0, 8);
        // The slope normals lean by the degree either way about the across direction.
        for (int k = 0; k < 2; ++k) {
            const double tilt = (k == 0 ? -1 : 1) * degree * M_PI / 180;
            EXPECT_NEAR(r.mSlopeNormals[k].dotProduct(n), std::cos(tilt) * kOne, 24) << degree << " " << k;
            EXPECT_NEAR(std::abs(r.mSlopeNormals[k].dotProduct(r.mAlongDir)), std::abs(std::sin(tilt)) * kOne, 24)
                << degree << " " << k;
        }
    }
}

TEST_F(RampTest, DegreeZeroIsFlatOnTheRoad) {
    load({{kRampType, kSection, 0.0, 5.0, shape(0, 6.0, 4.0)}});
    const VOR_Ramp& r = ramp();
    EXPECT_EQ(r.mVertices[4], scaleRef(addRef(r.mVertices[0], r.mVertices[3]), kOne / 2));
    EXPECT_EQ(r.mSlopeNormals[0], r.mGroundNormal);
    EXPECT_EQ(r.mSlopeNormals[1], r.mGroundNormal);
    Car& car = move(at(r, 0.5, 1.0), at(r, 0.5, 0.5));
    const fx32 height = r.updateRampHeightAtCarPosition(&car);
    // The road plane: the ground height at the kart's track point.
    EXPECT_NEAR(height, trackPoint().y, 2);
    EXPECT_EQ(car.getLastHeightOnRamp(), height);
}

TEST_F(RampTest, DegreeNinetyTracesTheDivisionAndKeepsTheRidgeFlat) {
    const std::string out = load({{kRampType, kSection, 0.0, 5.0, shape(90, 6.0, 4.0)}});
    EXPECT_NE(out.find("Error! Division by zero!!!"), std::string::npos) << out;
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    const VOR_Ramp& r = ramp();
    EXPECT_EQ(r.mVertices[4], scaleRef(addRef(r.mVertices[0], r.mVertices[3]), kOne / 2));
    EXPECT_EQ(r.mVertices[5], scaleRef(addRef(r.mVertices[1], r.mVertices[2]), kOne / 2));
}

TEST_F(RampTest, AKartCrossingTheFootLineInwardBoardsWithoutAHit) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 6.0, 4.0)}});
    VOR_Ramp& r = ramp();
    // F1 is the foot line through corners 2 and 0, at +l along.
    Car& car = move(at(r, 0.5, 2.6), at(r, 0.5, 1.7));
    car.setLastHeightOnRamp(-7777);
    const CollideResult hit = r.collide(&car);
    EXPECT_FALSE(bool(hit.mHit));
    EXPECT_EQ(hit.mData, nullptr);
    EXPECT_EQ(car.getLastCollidedRamp(), &r);
    // The stored height is the plane of the face under the track point: part
    // 1 (corners 0, 4, 5), probed straight down.
    const Vector3Fx p = trackPoint();
    // Height of the face plane (through corner 0, square to the part-1
    // normal) over (p.x, p.z) in doubles.
    const Vector3Fx& v0 = r.mVertices[0];
    const Vector3Fx& nn = r.mSlopeNormals[1];
    const double y = v0.y - (double(nn.x) * (p.x - v0.x) + double(nn.z) * (p.z - v0.z)) / nn.y;
    EXPECT_NEAR(car.getLastHeightOnRamp(), y, 24);
    EXPECT_GT(car.getLastHeightOnRamp(), p.y);
    EXPECT_EQ(car.getLastNormalOnRamp(), r.mSlopeNormals[1]);
}

TEST_F(RampTest, BoardingStoresTheTrackHeightBeforeTheFace) {
    // Outside the widened faces the face height is not found: the track
    // height stored on boarding stays.
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 6.0, 4.0)}});
    VOR_Ramp& r = ramp();
    // Moving inward along the foot line's outside, touching it with the footprint.
    Car& car = move(at(r, 0.5, 3.2), at(r, 0.5, 2.1));
    car.setLastHeightOnRamp(-7777);
    r.collide(&car);
    ASSERT_EQ(car.getLastCollidedRamp(), &r);
    EXPECT_EQ(car.getLastHeightOnRamp(), trackPoint().y);
    EXPECT_EQ(car.getLastNormalOnRamp(), car.getTrackPosition()->mLane.mGroundNormal);
}

TEST_F(RampTest, ASideHitLeavesOnlyTheMotionAlongTheSide) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 4.0, 6.0)}});
    VOR_Ramp& r = ramp();
    // At S1 (+w across), moving inward and forward.
    Car& car = move(at(r, 3.6, -1.0), at(r, 2.4, -0.4));
    car.setLastCollidedRamp(nullptr);
    CollideResult hit = r.collide(&car);
    ASSERT_TRUE(bool(hit.mHit));
    EXPECT_EQ(hit.mReceiver, &r);
    EXPECT_EQ(hit.mOther, &car);
    ASSERT_NE(hit.mData, nullptr);
    EXPECT_EQ(hit.mDataSize, 8);
    const Vector2Fx c = *static_cast<const Vector2Fx*>(hit.mData);
    const Vector3Fx& prev = car.mBehavior.getPrevPosition();
    const Vector3Fx& cur = trackPoint();
    const double mx = cur.x - prev.x + c.x, mz = cur.z - prev.z + c.y;
    // The corrected motion lies along the side: nothing across.
    const double ax = r.mAcrossDir.x / 4096.0, az = r.mAcrossDir.z / 4096.0;
    const double lx = r.mAlongDir.x / 4096.0, lz = r.mAlongDir.z / 4096.0;
    EXPECT_NEAR(mx * ax + mz * az, 0, 16);
    // And the motion along it is kept.
    EXPECT_NEAR(mx * lx + mz * lz, (cur.x - prev.x) * lx + (cur.z - prev.z) * lz, 16);
    EXPECT_EQ(car.getLastCollidedRamp(), nullptr);
    CollideInfo info;
    info.mCollideObject = &car;
    info.mData = hit.mData;
    info.mDataSize = hit.mDataSize;
    r.onCollide(info);  // frees the block (LeakSanitizer watches)
}

TEST_F(RampTest, CrossingBothSidesInOneStepKeepsTheSecondHitAndFreesTheFirst) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 1.0, 8.0)}});
    VOR_Ramp& r = ramp();
    // A hump narrower than the footprint (radius 0.8), driven along in its
    // middle: the footprint touches both sides and the look-ahead lies
    // inside both, so S1 and S2 both give a hit; the S2 correction replaces
    // the S1 one, whose block is freed (LeakSanitizer watches).
    Car& car = move(at(r, 0.1, -0.5), at(r, 0.1, 0.0));
    CollideResult hit = r.collide(&car);
    ASSERT_TRUE(bool(hit.mHit));
    ASSERT_NE(hit.mData, nullptr);
    EXPECT_EQ(hit.mDataSize, 8);
    gMemFree(hit.mData);
}

TEST_F(RampTest, LeavingSidewaysWhileTouchingAnEdgeStaysOn) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 4.0, 6.0)}});
    VOR_Ramp& r = ramp();
    // Over the side S1 with the footprint across it: still on.
    Car& car = move(at(r, 2.2, 0.0), at(r, 2.5, 0.0));
    car.setLastCollidedRamp(&r);
    EXPECT_FALSE(bool(r.collide(&car).mHit));
    EXPECT_EQ(car.getLastCollidedRamp(), &r);
    // Clear of every edge and over neither face: off.
    Car& gone = move(at(r, 3.5, 0.0), at(r, 4.0, 0.0));
    EXPECT_FALSE(bool(r.collide(&gone).mHit));
    EXPECT_EQ(gone.getLastCollidedRamp(), nullptr);
}

TEST_F(RampTest, OutsideTheWidenedFacesTheLastHeightAndTheRoadNormalComeBack) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 4.0, 6.0)}});
    VOR_Ramp& r = ramp();
    // Less than 0.2 beyond the side is still on the widened faces (part 1
    // at +along); 0.4 is not.
    Car& car = move(at(r, 2.15, 0.5), at(r, 2.15, 0.5));
    car.setLastHeightOnRamp(1234);
    EXPECT_NE(r.updateRampHeightAtCarPosition(&car), 1234);
    EXPECT_EQ(r.updateRampNormalAtCarPosition(&car), r.mSlopeNormals[1]);
    move(at(r, 2.4, 0.5), at(r, 2.4, 0.5));
    car.setLastHeightOnRamp(1234);
    EXPECT_EQ(r.updateRampHeightAtCarPosition(&car), 1234);
    EXPECT_EQ(car.getLastHeightOnRamp(), 1234);
    EXPECT_EQ(r.updateRampNormalAtCarPosition(&car), car.getTrackPosition()->mLane.mGroundNormal);
    EXPECT_EQ(car.getLastNormalOnRamp(), car.getTrackPosition()->mLane.mGroundNormal);
}

TEST_F(RampTest, OnTheRidgeThePartZeroFaceIsChosen) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 4.0, 6.0)}});
    VOR_Ramp& r = ramp();
    // The ridge runs through the centre across the road.
    Car& car = move(r.mGroundPosition, r.mGroundPosition);
    VOR_Ramp::ERAMP_PART part = VOR_Ramp::ERP_1;
    EXPECT_TRUE(bool(r.isCarInside(&car, part)));
    EXPECT_EQ(part, VOR_Ramp::ERP_0);
    EXPECT_EQ(r.updateRampNormalAtCarPosition(&car), r.mSlopeNormals[0]);
    // Beyond the hump: outside, the part left as it was.
    Car& out = move(at(r, 0.0, 4.0), at(r, 0.0, 4.0));
    part = VOR_Ramp::ERP_1;
    EXPECT_FALSE(bool(r.isCarInside(&out, part)));
    EXPECT_EQ(part, VOR_Ramp::ERP_1);
}

TEST_F(RampTest, BeyondWidthPlusLengthThisRampIsLostAnotherKept) {
    load({{kRampType, kSection, 0.0, 2.0, shape(10, 2.0, 2.0)}, {kRampType, kSection, 0.0, 8.0, shape(10, 2.0, 2.0)}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 2);
    VOR_Ramp& r = ramp(0);
    // 4.5 from the first ramp's centre: beyond 2.0 + 2.0.
    Car& car = move(at(r, 0.0, 4.5), at(r, 0.0, 4.5));
    car.setLastCollidedRamp(&ramp(1));
    EXPECT_FALSE(bool(r.collide(&car).mHit));
    EXPECT_EQ(car.getLastCollidedRamp(), &ramp(1));
    car.setLastCollidedRamp(&r);
    EXPECT_FALSE(bool(r.collide(&car).mHit));
    EXPECT_EQ(car.getLastCollidedRamp(), nullptr);
}

TEST_F(RampTest, OnlyKartsCollide) {
    load({{kRampType, kSection, 0.0, 5.0, shape(10, 4.0, 6.0)}, {kRampType, kSection, 0.0, 5.0, shape(10, 4.0, 6.0)}});
    EXPECT_FALSE(bool(ramp(0).collide(&ramp(1)).mHit));
}

}  // namespace
