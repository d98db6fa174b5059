// Kart-to-kart resolver on the straight road: which pairs are tested, the
// near flags, the sweep, the push, the impact cue, the classification of
// the hit and the records; and the race's pass over its karts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Physics/Collision/CollisionResolver.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "StraightRoad.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/RacingEngine/Physics/Collision/CollisionTestValues.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using namespace road;
using Platform::Audio::Op;

using namespace colltest;

namespace {


// The game's audio device over the audio service stand-in, with the impact
// cue in its project; what it plays is read from the stand-in's event log.
class CollisionResolverTest : public qzk_test::AudioDeviceFixture {
protected:
    // The audio fixture comes up first, so the impact cue can be loaded into its project before
    // any kart exists.
    void SetUp() override {
        AudioDeviceFixture::SetUp();
        // The road and the scene are released through life.atEnd hooks, so they go when
        // life.stopAll runs in TearDown.
        life.atEnd([this] { road.reset(); });
        life.collisionProcessor();  // made by the first kart filed
        life.atEnd([this] { scene.reset(); });
        sound("imp_kart.wav", 0.25);
        loadProject(qzk_test::project(
            "<C Name=\"imp_kart\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"imp_kart.wav\"/></C>"));
        road = std::make_unique<StraightRoad>(6, 2);
        scene = std::make_unique<RaceScene>();
        // Angles are whole degrees in fixed point. The extra push distance of ONE / 4 is the E
        // that the head-on test reads back as each kart's shift.
        CollisionResolver::sParamFrontRearTypeAngle = 30 * ONE;
        CollisionResolver::sParamFrontRearAreaAngle = 30 * ONE;
        CollisionResolver::sParamCornerAreaAngle = 60 * ONE;
        CollisionResolver::sParamExtraCorrectDistance = ONE / 4;
    }
    void TearDown() override {
        life.stopAll();
        // All five resolver parameters are static, so they are zeroed after every test to keep
        // values from carrying into the next one.
        for (fx32* p : {&CollisionResolver::sParamFrontRearTypeAngle, &CollisionResolver::sParamFrontRearAreaAngle,
                        &CollisionResolver::sParamCornerAreaAngle, &CollisionResolver::sParamExtraCorrectDistance,
                        &CollisionResolver::sParamCollisionHeightDiff})
            *p = 0;
        AudioDeviceFixture::TearDown();
    }
    // A kart with capsule (half, half, radius) that was at (f0, s0) of
    // section sec at the start of the frame and moved by (ds, df) since.
    ProbeCar& kart(int sec, double f0, double s0, double df = 0, double ds = 0, double half = 1, double radius = 0.5,
                   double back = -1) {
        // Every kart is owned by the fixture and named k0, k1 and so on in order of creation. The
        // returned reference stays valid for the whole test.
        karts.push_back(std::make_unique<ProbeCar>("k" + std::to_string(karts.size())));
        ProbeCar& k = *karts.back();
        // A negative back means a back length equal to the front half-length.
        k.getTrackPosition()->setCapsuleParameters(fx(half), fx(back < 0 ? half : back), fx(radius), False);
        k.place(road->section(sec), fx(f0), fx(s0));
        // The move is given as (side, forward, 0). Placing first and then moving gives the kart a
        // start-of-frame capsule and a current one, which the sweep compares.
        k.getTrackPosition()->updateCarOnTrack(Vector3Fx(fx(ds), fx(df), 0), True);
        return k;
    }
    const LaneOnTrack& lane(ProbeCar& k) { return k.getTrackPosition()->mLane; }
    // Channels the impact cue started so far.
    static size_t cues() {
        size_t n = 0;
        for (const auto& e : logged(Op::Start)) n += e.path == "Data/Sound/imp_kart.wav";
        return n;
    }

    qzk_test::Services life;
    std::unique_ptr<StraightRoad> road;
    std::unique_ptr<RaceScene> scene;
    std::vector<std::unique_ptr<ProbeCar>> karts;
};

TEST_F(CollisionResolverTest, KartsOnUnlinkedSectionsAreNeverTested) {
    ProbeCar& a = kart(0, 5, 0);
    ProbeCar& b = kart(0, 5, 0);
    a.mType = Car::TYPE_PLAYER;
    // A copy of section 0, lying on it but not linked to it.
    TrackSection stray = *road->section(0);
    // Both the current and the previous section point at the copy, so no link to b's section can
    // be found.
    a.getTrackPosition()->mLane.mSection = &stray;
    a.getTrackPosition()->mLane.mLastSection = &stray;
    // The pair is dropped before any test, so neither kart is marked near and no cue plays, even
    // though a is the player.
    EXPECT_FALSE(CollisionResolver::resolveCapsule2D(a, b, False, False));
    EXPECT_FALSE(a.mCarCollision.mNear);
    EXPECT_FALSE(b.mCarCollision.mNear);
    EXPECT_EQ(cues(), 0u);
    // Three sections ahead of b is beyond the link test; two is within.
    ProbeCar& far = kart(3, 0, 0);
    ProbeCar& behind = kart(0, 9, 0);
    // Section 3 start is 21 forward of behind's 9 in section 0, three sections away.
    EXPECT_FALSE(CollisionResolver::resolveCapsule2D(far, behind, False, False));
    EXPECT_FALSE(far.mCarCollision.mNear);
    // One section ahead, 1.2 forward of behind: within reach of the link test, and close enough to
    // hit.
    ProbeCar& next = kart(1, 0.2, 0);
    EXPECT_TRUE(CollisionResolver::resolveCapsule2D(next, behind, False, False));
}

TEST_F(CollisionResolverTest, BoundingCirclesTouchingExactlyAreNearWithoutAHit) {
    // Bounding radius 1.5 each: side by side 3.0 apart.
    ProbeCar& a = kart(0, 5, 0);
    ProbeCar& b = kart(0, 5, 3);
    EXPECT_FALSE(CollisionResolver::resolveCapsule2D(a, b, False, False));
    EXPECT_TRUE(a.mCarCollision.mNear);
    EXPECT_TRUE(b.mCarCollision.mNear);
    EXPECT_EQ(a.mCarCollision.mCollidedCar, nullptr);
    EXPECT_EQ(b.mCarCollision.mCollidedCar, nullptr);
    EXPECT_EQ(lane(a).mSideDistance, 0);  // not pushed
    ProbeCar& c = kart(0, 5, 0);
    ProbeCar& d = kart(0, 5, 0);
    // Moved one fixed-point step beyond 3.0, the circles no longer touch and the karts are not
    // near.
    d.getTrackPosition()->init(road->section(0), fx(5), 3 * ONE + 1);
    EXPECT_FALSE(CollisionResolver::resolveCapsule2D(c, d, False, False));
    EXPECT_FALSE(c.mCarCollision.mNear);
    // Near but kept: the kept kart's flag stays clear.
    ProbeCar& e = kart(0, 5, 0);
    ProbeCar& f = kart(0, 5, 3);
    // The first kart is kept, so only the second gets its near flag.
    CollisionResolver::resolveCapsule2D(e, f, True, False);
    EXPECT_FALSE(e.mCarCollision.mNear);
    EXPECT_TRUE(f.mCarCollision.mNear);
}

TEST_F(CollisionResolverTest, SweptCapsulesMeetWithinTheFrame) {
    Capsule2D a, b;
    a.init(ONE, ONE, ONE / 2, False);
    b.init(ONE, ONE, ONE / 2, False);
    // The center moves from 1 by 1, with half-length 1 and direction +y.
    a.update(v2(0, 1), v2(0, 1));  // front at 2
    b.update(v2(0, 6), v2(0, 1));  // back at 5
    int32_t t = -1;
    Vector2Fx contact;
    ASSERT_TRUE(CollisionResolver::sMovingCapsuleCapsuleTest(a, b, v2(0, 2.5), v2(0, 0), t, contact));
    // The ends close 3.0 - 1.0 of their 3.0 gap at 2.5 per frame: t = 0.8.
    EXPECT_NEAR(t / 4096.0, 0.8, 1e-3);
    // The contact lies midway between a's front after the move (2 + 2.5 × 0.8 = 4) and b's back
    // (5), so at 4.5.
    EXPECT_NEAR(contact.y / 4096.0, (2 + 2.5 * 0.8 + 5) / 2, 1e-3);
    t = -1;
    // At 1.5 per frame the 2.0 of closing distance is never covered, and t is left untouched on a
    // miss.
    EXPECT_FALSE(CollisionResolver::sMovingCapsuleCapsuleTest(a, b, v2(0, 1.5), v2(0, 0), t, contact));
    EXPECT_EQ(t, -1);
}

TEST_F(CollisionResolverTest, HeadOnHitPushesClassifiesAndPlaysTheCue) {
    // b stands at forward 6; a starts at 1 and moves 2.5 to 3.5.
    ProbeCar& b = kart(0, 6, 0);          // ahead, standing
    ProbeCar& a = kart(0, 1, 0, 2.5);     // drives into b's back
    a.mType = Car::TYPE_PLAYER;
    // b comes first, so b's record is the first and a's carries mIsSecond.
    ASSERT_TRUE(CollisionResolver::resolveCapsule2D(b, a, False, False));
    EXPECT_EQ(cues(), 1u);
    // Only the impact cue starts, and only once for the pair.
    EXPECT_EQ(logged(Op::Start).size(), 1u);
    // First kart (b) was ahead: pushed (+E, +E); the second by (-E, -E).
    EXPECT_EQ(lane(b).mSideDistance, ONE / 4);
    // b is pushed forward from 6 by E = 0.25 to 6.25, and a back from 3.5 to 3.25.
    EXPECT_EQ(lane(b).mForwardDistance, fx(6.25));
    EXPECT_EQ(lane(a).mSideDistance, -ONE / 4);
    EXPECT_EQ(lane(a).mForwardDistance, fx(3.25));
    EXPECT_EQ(b.getTrackPosition()->mCapsule.mCenter.y, fx(6.25));  // the capsule follows

    const CollisionResult& rb = b.mCarCollision;
    const CollisionResult& ra = a.mCarCollision;
    EXPECT_EQ(rb.mCollidedCar, &a);
    EXPECT_EQ(ra.mCollidedCar, &b);
    EXPECT_FALSE(rb.mIsSecond);
    EXPECT_TRUE(ra.mIsSecond);
    EXPECT_TRUE(rb.mNear);
    // World: right is -x, forward is +z. b looks back at a, a ahead at b.
    EXPECT_EQ(rb.mDirectionToOther, Vector3Fx(0, 0, -ONE));
    EXPECT_EQ(ra.mDirectionToOther, Vector3Fx(0, 0, ONE));
    EXPECT_EQ(rb.mContactPoint, ra.mContactPoint);
    EXPECT_NEAR(rb.mContactPoint.z / 4096.0, 4.5, 0.01);
    EXPECT_EQ(rb.mContactPointType, ECP_Back);
    EXPECT_EQ(ra.mContactPointType, ECP_Front);
    EXPECT_EQ(rb.mArea, CollisionResult::EA_FrontRear);
    EXPECT_EQ(ra.mArea, CollisionResult::EA_FrontRear);
    EXPECT_EQ(rb.mSideCode, CollisionResult::ESC_Rear);
    EXPECT_EQ(ra.mSideCode, CollisionResult::ESC_Front);
    // Collision type 0 marks a front/rear hit; the side hit below gives 1.
    EXPECT_EQ(rb.mCollisionType, 0);
    EXPECT_EQ(ra.mCollisionType, 0);
    EXPECT_NE(rb.mBounce, ra.mBounce);
    EXPECT_TRUE(rb.isRearCollided());
    EXPECT_TRUE(ra.isFrontCollided());
    EXPECT_FALSE(ra.isLeftSideCollided());
}

TEST_F(CollisionResolverTest, KeptKartsAreNeitherPushedNorMarked) {
    ProbeCar& b = kart(0, 6, 0);
    ProbeCar& a = kart(0, 1, 0, 2.5);
    // With the first kart kept, b gets no push and no record of a, but its side code is still
    // worked out.
    ASSERT_TRUE(CollisionResolver::resolveCapsule2D(b, a, True, False));
    EXPECT_EQ(lane(b).mSideDistance, 0);
    EXPECT_EQ(lane(b).mForwardDistance, fx(6));
    EXPECT_EQ(b.mCarCollision.mCollidedCar, nullptr);
    EXPECT_FALSE(b.mCarCollision.mNear);
    EXPECT_EQ(b.mCarCollision.mSideCode, CollisionResult::ESC_Rear);  // still classified
    EXPECT_EQ(a.mCarCollision.mCollidedCar, &b);
    EXPECT_EQ(lane(a).mForwardDistance, fx(3.25));
    EXPECT_EQ(cues(), 0u);  // nobody is the local player
}

TEST_F(CollisionResolverTest, AStandingKartIsClassifiedAgainstTheForwardAxis) {
    // a stands; b, with a short axis, slides in from a's left side.
    ProbeCar& a = kart(0, 6, 0);
    // b has half-length 0.2 and starts 3 to the left; it slides 2.1 right to -0.9, beside a, with
    // no forward move.
    ProbeCar& b = kart(0, 6, -3, 0, 2.1, 0.2);
    ASSERT_TRUE(CollisionResolver::resolveCapsule2D(a, b, False, False));
    const CollisionResult& ra = a.mCarCollision;
    const CollisionResult& rb = b.mCarCollision;
    EXPECT_EQ(ra.mContactPointType, ECP_Center);
    // With the direction (0, 1.0) the sideways contact is a side type hit.
    EXPECT_EQ(ra.mCollisionType, 1);
    EXPECT_EQ(rb.mCollisionType, 1);
    EXPECT_EQ(ra.mArea, CollisionResult::EA_Side);
    EXPECT_EQ(ra.mSideCode, CollisionResult::ESC_Left);
    EXPECT_EQ(rb.mSideCode, CollisionResult::ESC_Right);
    EXPECT_TRUE(ra.isLeftSideCollided());
    EXPECT_TRUE(rb.isRightSideCollided());
    EXPECT_NE(ra.mBounce, rb.mBounce);
}

TEST_F(CollisionResolverTest, AHitOnTheBackCornerGivesTheRearSideCodes) {
    struct Case {
        double side;
        int code;
    } cases[] = {{0.7, CollisionResult::ESC_RearRight}, {-0.7, CollisionResult::ESC_RearLeft}};
    for (const Case& c : cases) {
        ProbeCar& a = kart(0, 6, 0);
        // b starts at forward 1, offset to one side, and moves 3 forward to 4, reaching a's back
        // corner rather than its middle.
        ProbeCar& b = kart(0, 1, c.side, 3);
        ASSERT_TRUE(CollisionResolver::resolveCapsule2D(a, b, False, False)) << c.side;
        EXPECT_EQ(a.mCarCollision.mContactPointType, ECP_Back) << c.side;
        EXPECT_EQ(a.mCarCollision.mArea, CollisionResult::EA_Corner) << c.side;
        EXPECT_EQ(a.mCarCollision.mSideCode, c.code) << c.side;
    }
}

TEST_F(CollisionResolverTest, TheImpactCuePlaysOnlyForTheLocalPlayerWhileTheRaceRuns) {
    struct Case {
        const char* what;
        int controlA, controlB;
        bool raceOver, scene;
        size_t played;
    } cases[] = {
        {"first kart local", 0, 1, false, true, 1},
        {"second kart local", 2, 0, false, true, 1},
        {"no local kart", 1, 2, false, true, 0},
        {"race over", 0, 1, true, true, 0},
        {"no race scene", 0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        size_t before = cues();
        // Each case sets the race-over flag and whether a scene is current before the two karts
        // are made.
        scene->mRace.mRaceOver = Boolean(c.raceOver);
        gScene = c.scene ? &scene->mScene : nullptr;
        ProbeCar& b = kart(0, 6, 0);
        ProbeCar& a = kart(0, 1, 0, 2.5);
        // The case names mark type 0 as the local kart; a cue needs one in the pair, a running
        // race and a current scene.
        b.mType = Car::EType(c.controlA);
        a.mType = Car::EType(c.controlB);
        ASSERT_TRUE(CollisionResolver::resolveCapsule2D(b, a, False, False)) << c.what;
        EXPECT_EQ(cues() - before, c.played) << c.what;
    }
    // The scene is made current again so later work in the test sees one.
    gScene = &scene->mScene;
}

TEST_F(CollisionResolverTest, APreviousCapsuleIsTakenFromTheSectionItWasTakenIn) {
    // a crosses from section 0 into section 1 (9.0 -> 10.5); b stands 4.5
    // ahead of it. Long bounding circles (back length 3.0) make them near;
    // the axes (half-length 0.5) never meet.
    ProbeCar& b = kart(1, 5, 0, 0, 0, 0.5, 0.5, 3);
    // a moves from forward 9 in section 0 by 1.5 to 0.5 in section 1; b stands at 5 in section 1,
    // 4.5 ahead.
    ProbeCar& a = kart(0, 9, 0, 1.5, 0, 0.5, 0.5, 3);
    ASSERT_EQ(lane(a).mSection, road->section(1));
    ASSERT_EQ(lane(a).mLastSection, road->section(0));
    // The bounding circles overlap because of the back length 3, so a is near, but the short axes
    // do not reach each other, so there is no push and no record.
    EXPECT_FALSE(CollisionResolver::resolveCapsule2D(b, a, False, False));
    EXPECT_TRUE(a.mCarCollision.mNear);
    EXPECT_EQ(a.mCarCollision.mCollidedCar, nullptr);
    EXPECT_EQ(lane(b).mForwardDistance, fx(5));
    // The same pair with the crossing kart first.
    a.mCarCollision.reset();
    // Swapping the order takes the other branch, which converts the first kart's previous capsule
    // instead of the second's.
    EXPECT_FALSE(CollisionResolver::resolveCapsule2D(a, b, False, False));
    EXPECT_TRUE(a.mCarCollision.mNear);
    EXPECT_EQ(b.mCarCollision.mCollidedCar, nullptr);

    Capsule2D c = a.getTrackPosition()->mLastCapsule;
    c.mCenter = v2(1, 9);
    // Section 0 is 10 long, so forward 9 there becomes -1 measured from section 1's start; the
    // side stays 1.
    LaneOnTrack::transformToSection(c, road->section(0), road->section(1));
    EXPECT_EQ(c.mCenter.x, ONE);
    EXPECT_EQ(c.mCenter.y, -ONE);
    EXPECT_EQ(c.mFront.y, -ONE + c.mHalfAxis.y);
}

TEST_F(CollisionResolverTest, TheRaceResolvesEachUnhitPairOnce) {
    ProbeCar& k0 = kart(0, 6, 0);
    ProbeCar& k1 = kart(0, 6, 5);
    ProbeCar& k2 = kart(0, 1, 0, 2.5);
    ProbeCar& off = kart(0, 6, 0);
    off.mCollidable = False;
    // A stale record on a kart that cannot collide. testCarCollision leaves it, and that kart's
    // position, untouched.
    off.mCarCollision.mCollidedCar = &k0;
    k1.mCarCollision.mCollidedCar = &k2;  // stale from the last frame
    scene->mRace.mCars = {&k0, &k1, &k2, &off};
    scene->mRace.mCarNum = static_cast<int32_t>(scene->mRace.mCars.size());
    // k2 (from 1 to 3.5) hits k0 at 6; k1 is 5 to the side and meets no one, so its stale record
    // is only cleared.
    scene->mRace.testCarCollision();
    EXPECT_EQ(k0.mCarCollision.mCollidedCar, &k2);
    EXPECT_EQ(k2.mCarCollision.mCollidedCar, &k0);
    EXPECT_FALSE(k0.mCarCollision.mIsSecond);
    EXPECT_TRUE(k2.mCarCollision.mIsSecond);
    EXPECT_EQ(k1.mCarCollision.mCollidedCar, nullptr);  // reset, then never hit
    EXPECT_EQ(off.mCarCollision.mCollidedCar, &k0);     // not collidable: untouched
    EXPECT_EQ(lane(off).mForwardDistance, fx(6));
}

TEST_F(CollisionResolverTest, OlderBounceRuleOnTrackPositions) {
    struct Case {
        double sideA, sideB, dirX, dirY;
        bool keep;
        int first, second;
    } cases[] = {
        {0, 3, 0, 1, false, 1, 0},    // side by side, first on the left
        {3, 0, 0, 1, false, 0, 1},
        {0, 0.5, 1, 1, false, 0, 1},  // one behind the other: turned forward, x > 0
        {0, 0.5, 1, -1, false, 1, 0}, // turned forward it points to -x
        {0, 3, 0, 1, true, 9, 0},     // kept: the first record is left alone
    };
    for (const Case& c : cases) {
        ProbeCar& a = kart(0, 5, c.sideA);
        ProbeCar& b = kart(0, 5, c.sideB);
        // Only a's direction is changed; the center stays where the kart was placed.
        a.getTrackPosition()->mCapsule.update(a.getTrackPosition()->mCapsule.mCenter, v2(c.dirX, c.dirY));
        // 9 fits none of the results, so a record that keeps it was never written.
        a.mCarCollision.mBounce = Boolean(9);
        CollisionResolver::sComputeBounceDirection(*a.getTrackPosition(), *b.getTrackPosition(), a.mCarCollision,
                                                   b.mCarCollision, Boolean(c.keep));
        EXPECT_EQ(a.mCarCollision.mBounce.value(), c.first) << c.sideB << " " << c.dirX;
        EXPECT_EQ(b.mCarCollision.mBounce.value(), c.second) << c.sideB << " " << c.dirX;
    }
}

TEST(CollisionResult, SideCodeTable) {
    struct Case {
        int area, point, right, code;
    } cases[] = {
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 1}, {0, 2, 1, 1}, {0, 1, 0, 2}, {0, 1, 1, 3},
        {1, 0, 0, 4}, {1, 0, 1, 5}, {1, 2, 0, 6}, {1, 2, 1, 7}, {1, 1, 0, 2}, {1, 1, 1, 3},
        {2, 0, 0, 2}, {2, 0, 1, 3}, {2, 1, 0, 2}, {2, 1, 1, 3}, {2, 2, 0, 2}, {2, 2, 1, 3},
    };
    Car other;
    for (const Case& c : cases) {
        CollisionResult r;
        r.mArea = c.area;
        r.mContactPointType = c.point;
        r.mRight = c.right;
        // calculate maps area, contact point type and right flag to the side code.
        r.calculate();
        EXPECT_EQ(r.mSideCode, c.code) << c.area << c.point << c.right;
        // The queries answer only while a kart was hit.
        EXPECT_FALSE(r.isFrontCollided());
        r.setCollisionCar(&other);
        // Codes 4 to 7 each count as two sides at once, such as front and left for 4.
        bool front = c.code == 0 || c.code == 4 || c.code == 5;
        bool rear = c.code == 1 || c.code == 6 || c.code == 7;
        bool left = c.code == 2 || c.code == 4 || c.code == 6;
        bool right = c.code == 3 || c.code == 5 || c.code == 7;
        EXPECT_EQ(static_cast<bool>(r.isFrontCollided()), front) << c.code;
        EXPECT_EQ(static_cast<bool>(r.isRearCollided()), rear) << c.code;
        EXPECT_EQ(static_cast<bool>(r.isLeftSideCollided()), left) << c.code;
        EXPECT_EQ(static_cast<bool>(r.isRightSideCollided()), right) << c.code;
    }
}

TEST(CollisionResult, ResetKeepsContactDirectionSideCodeAndBounce) {
    Car other;
    CollisionResult r;
    // A new record starts with side code -1.
    EXPECT_EQ(r.mSideCode, -1);
    r.setCollisionCar(&other);
    r.mUnused = 3;
    r.mIsSecond = True;
    r.mContactPoint = Vector3Fx(1, 2, 3);
    r.mDirectionToOther = Vector3Fx(4, 5, 6);
    r.mCollisionType = 1;
    r.mSideCode = 7;
    r.mArea = 2;
    r.mRight = 1;
    r.mContactPointType = 2;
    r.mNear = True;
    r.mBounce = True;
    // reset clears the kart, flags and classification, but keeps contact point, direction, side
    // code and bounce.
    r.reset();
    EXPECT_EQ(r.mCollidedCar, nullptr);
    EXPECT_EQ(r.mUnused, 0);
    EXPECT_FALSE(r.mIsSecond);
    EXPECT_EQ(r.mCollisionType, 0);
    EXPECT_EQ(r.mArea, 0);
    EXPECT_EQ(r.mRight, 0);
    EXPECT_EQ(r.mContactPointType, 0);
    EXPECT_FALSE(r.mNear);
    EXPECT_EQ(r.mContactPoint, Vector3Fx(1, 2, 3));
    EXPECT_EQ(r.mDirectionToOther, Vector3Fx(4, 5, 6));
    EXPECT_EQ(r.mSideCode, 7);
    EXPECT_TRUE(r.mBounce);
}

TEST(CollisionResultDeathTest, TheGuardMustBeClear) {
    Car other;
    CollisionResult r;
    r.mGuard = 1;
    // setCollisionCar fails its assertion when the guard field is not zero.
    EXPECT_DEATH(r.setCollisionCar(&other), "Assertion `0' failed");
}

TEST(CollisionParameters, ReadFromTheKartsCommonBehaviour) {
    TempFolder folder;
    // Only the four angle and distance parameters are given; collisionheightdiff is left out on
    // purpose.
    std::string xml =
        "<?xml version=\"1.0\" ?>\n<resource>\n <resource name=\"cars\">\n  <resource name=\"common\">\n"
        "   <resource name=\"behavior\">\n"
        "    <fx32 name=\"frontrearcollisiontypeangle\">35</fx32>\n"
        "    <fx32 name=\"frontrearcollisionareaangle\">25.5</fx32>\n"
        "    <fx32 name=\"cornercollisionareaangle\">70</fx32>\n"
        "    <fx32 name=\"extracorrectdistance\">0.3</fx32>\n"
        "   </resource>\n  </resource>\n </resource>\n</resource>\n";
    ASSERT_TRUE(qzk_test::writeFile(folder.path() / "tree.xml", xml));
    // buildWaf packs the tree file into the folder that the resource tree service then loads.
    ASSERT_TRUE(buildWaf((folder.path() / "tree.xml").string(), folder.path()));
    qzk_test::Services life;
    qzk_test::captureStdout([&] { life.resourceTreeFrom(folder.path()); });
    // Set to 99 so the test can see the missing entry overwrite it with 0.
    CollisionResolver::sParamCollisionHeightDiff = 99;
    std::string out = qzk_test::captureStdout([] { Car::sInitCommonParameters(); });
    life.stopAll();
    // Angles are read in degrees and stored as fixed point, so 35 becomes 35 × ONE and 25.5 its
    // fixed-point form.
    EXPECT_EQ(CollisionResolver::sParamFrontRearTypeAngle, 35 * ONE);
    EXPECT_EQ(CollisionResolver::sParamFrontRearAreaAngle, fx(25.5));
    EXPECT_EQ(CollisionResolver::sParamCornerAreaAngle, 70 * ONE);
    EXPECT_EQ(CollisionResolver::sParamExtraCorrectDistance, fx(0.3));
    EXPECT_EQ(CollisionResolver::sParamCollisionHeightDiff, 0);  // missing: 0, with the tree's warning
    EXPECT_NE(out.find("collisionheightdiff"), std::string::npos) << out;
    for (fx32* p : {&CollisionResolver::sParamFrontRearTypeAngle, &CollisionResolver::sParamFrontRearAreaAngle,
                    &CollisionResolver::sParamCornerAreaAngle, &CollisionResolver::sParamExtraCorrectDistance})
        *p = 0;

    // Without a resource tree nothing is read.
    out = qzk_test::captureStdout([] { Car::sInitCommonParameters(); });
    EXPECT_NE(out.find("no kart behaviour resource"), std::string::npos) << out;
    // The value stays at the 0 set above, since nothing was read.
    EXPECT_EQ(CollisionResolver::sParamExtraCorrectDistance, 0);
    // The cosine of a parameter comes from the table at its angle index.
    EXPECT_EQ(CollisionResolver::sCosDegrees(60 * ONE), FX_SinCosTable_[(10923 >> 4) * 2 + 1]);
    // An angle of 0 gives exactly ONE.
    EXPECT_EQ(CollisionResolver::sCosDegrees(0), ONE);
}

}  // namespace
