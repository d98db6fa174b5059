// Static obstacles and picnic tables on the scenario kit's ring: the swept
// kart test of the obstacle and the sphere test of the table, karts of a
// neighbouring section, the turn-over an obstacle starts and the slow-down
// of a table, the table leaving two updates after a hit and standing again
// at reset, both through the race's own frames.
#include <memory>
#include <string>

#include "RacingEngine/Car/Parts/VORCarAction.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/StaticObstacle.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PicnicTable.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;

class ObstacleRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        crateRes.mRadius = kOne;
        tableRes.mRadius = kOne;
        tableRes.mHeight = kOne / 2;
        tableRes.mSlowDownPercent = kOne / 2;
        for (int k = 0; k < 6; ++k) race.kart(k).mSphere.mRadius = kOne / 2;
    }
    Vector3Fx ground(int section, double forward, double side = 0.0) const {
        Vector3Fx p;
        ring.section(section)->computeGroundPosition(static_cast<fx32>(side * kOne), static_cast<fx32>(forward * kOne),
                                                     p);
        return p;
    }
    // Kart 1 in section with its motion of this frame from `from` to `to`
    // (forward distances along section 3 at side `side`).
    Car& kartMoving(int section, double from, double to, double side = 0.0) {
        racekit::TestKart& k = race.kart(1);
        race.placeKart(1, section, 5.0, side, 0);
        k.mBehavior.mPrevPosition = ground(3, from, side);
        k.mBehavior.mPosition = ground(3, to, side);
        k.mSphere.mCenter = k.mBehavior.mPosition;
        return k;
    }
    // A placement entry of the ring's section 3, forward 5.0.
    static std::string entry() { return objkit::treeXml(objkit::tracksXml({{{28, 3, 0.0, 5.0}}})); }

    objkit::Ring ring;
    objkit::RingRace race{ring};
    CrateResources crateRes;
    PicnicTableResources tableRes;
};

TEST_F(ObstacleRingTest, TheObstacleCatchesKartsOfItsSectionAlongTheirWholeMotion) {
    // The obstacle's centre is 1.0 above the road, its radius 1.0, the
    // karts' 0.5: a kart's ground point within 1.5 of it, so within
    // sqrt(1.5^2 - 1) = 1.118 across the road, touches.
    StaticObstacle obstacle(nullptr, &crateRes);
    obstacle.mTrackSectionIndex = 3;
    obstacle.mPosition = ground(3, 5.0);
    obstacle.mPosition.y += kOne;
    obstacle.reset();
    struct Case {
        const char* what;
        int section;
        double from, to, side;
        bool hit;
    };
    const Case cases[] = {
        {"standing on it", 3, 5.0, 5.0, 0.0, true},
        {"standing 0.9 beside it", 3, 5.0, 5.0, 0.9, true},
        {"standing 1.3 beside it", 3, 5.0, 5.0, 1.3, false},
        {"crossing it between two frames", 3, 1.0, 9.0, 0.0, true},
        {"crossing it 0.9 beside its centre", 3, 1.0, 9.0, 0.9, true},
        {"passing 1.3 beside it", 3, 1.0, 9.0, 1.3, false},
        {"stopping short of it", 3, 1.0, 3.0, 0.0, false},
        {"moving away, tested at its previous position", 3, 5.5, 9.0, 0.0, true},
        {"moving away from outside", 3, 6.5, 9.0, 0.0, false},
        {"touching it from the neighbouring section", 4, 5.0, 5.0, 0.0, false},
        {"crossing it from the neighbouring section", 2, 1.0, 9.0, 0.0, false},
    };
    for (const Case& c : cases) {
        Car& k = kartMoving(c.section, c.from, c.to, c.side);
        const CollideResult r = obstacle.collide(&k);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        if (c.hit) {
            EXPECT_EQ(r.mReceiver, &obstacle) << c.what;
            EXPECT_EQ(r.mOther, &k) << c.what;
        }
    }
    StaticObstacle other(nullptr, &crateRes);
    other.mTrackSectionIndex = 3;
    EXPECT_FALSE(obstacle.collide(&other).mHit);
    EXPECT_FALSE(obstacle.collide(nullptr).mHit);
}

TEST_F(ObstacleRingTest, AnObstacleTurnsTheKartOverOnceAndStaysAsItWas) {
    StaticObstacle obstacle(nullptr, &crateRes);
    obstacle.mPosition = Vector3Fx(kOne, 2 * kOne, 3 * kOne);
    Car& k = kartMoving(3, 5.0, 5.0);
    k.mBehavior.mSpeed = 25 * kOne;
    k.mBehavior.mIncomingAction.mAction = VORCarAction::ACCELERATE;
    CollideInfo info;
    info.mCollideObject = &k;
    for (int hits = 1; hits <= 2; ++hits) {  // two hits in one frame act as one
        obstacle.onCollide(info);
        EXPECT_NE(k.mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u) << hits;
        EXPECT_EQ(k.mBehavior.mPendingState, VORCarBehavior::BS_TURNOVER) << hits;
        EXPECT_EQ(int(k.mBehavior.mRollDir), 5) << hits;
        EXPECT_EQ(k.mBehavior.mSpeed, 40960) << hits;
        EXPECT_EQ(k.mBehavior.mIncomingAction.mAction, VORCarAction::ACCELERATE | 0x80) << hits;
    }
    EXPECT_EQ(obstacle.mPosition, Vector3Fx(kOne, 2 * kOne, 3 * kOne));
}

TEST_F(ObstacleRingTest, AnEntryPlacesTheObstacleOnTheRoadRaisedByTheRadius) {
    qzk_test::TempFolder folder;
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    qzk_test::Services life;
    ASSERT_TRUE(objkit::mountTree(life, folder.path(), entry(), run));
    const SResource* e = SResources::sResource->getRoot()
                             ->getResource(MemberName("tracks"))
                             ->getResourceArray(MemberName("trackarray"))[0]
                             ->getResource(MemberName("trackobject"))
                             ->getResourceArray(MemberName("alltrackobjects"))[0];
    crateRes.mRadius = 3 * kOne / 2;
    StaticObstacle obstacle(nullptr, &crateRes);
    ASSERT_TRUE(obstacle.init(e, nullptr));
    Vector3Fx expected = ground(3, 5.0);
    expected.y += 3 * kOne / 2;
    EXPECT_EQ(obstacle.mPosition, expected);
    EXPECT_EQ(obstacle.mTrackSectionIndex, 3);
    EXPECT_EQ(obstacle.mSubSpaceIndex, 1);  // two sections a sub-space
    EXPECT_EQ(obstacle.getClass(), ECO_StaticObstacle);
}

TEST_F(ObstacleRingTest, TheTableSlowsOnlyKartsOfItsSectionWhoseSphereOverlapsIt) {
    // The table's sphere: radius 1.0 at 0.5 above the road; the karts' 0.5.
    VOR_PicnicTable table(&tableRes);
    table.mTrackSectionIndex = 3;
    table.mPosition = ground(3, 5.0);
    table.mPosition.y += kOne / 2;
    table.mSphere = Sphere(table.mPosition, tableRes.mRadius);
    table.reset();
    struct Case {
        const char* what;
        int section;
        double forward, side;
        bool hit;
    };
    // Ground points: the centres lie 0.5 apart in height, so 1.5 apart
    // at sqrt(1.5^2 - 0.25) = 1.414 across.
    const Case cases[] = {
        {"on it", 3, 5.0, 0.0, true},
        {"1.4 beside it", 3, 5.0, 1.4, true},
        {"1.5 beside it", 3, 5.0, 1.5, false},
        {"1.4 before it", 3, 3.6, 0.0, true},
        {"on it from the neighbouring section", 4, 5.0, 0.0, false},
    };
    for (const Case& c : cases) {
        Car& k = kartMoving(c.section, c.forward, c.forward, c.side);
        EXPECT_EQ(bool(table.collide(&k).mHit), c.hit) << c.what;
    }
    for (int state : {2, 3}) {
        table.mState = state;
        EXPECT_FALSE(table.collide(&kartMoving(3, 5.0, 5.0)).mHit) << state;
    }
}

TEST_F(ObstacleRingTest, TheTableHalvesTheSpeedOnceAndIsGoneTwoUpdatesLaterUntilReset) {
    VOR_PicnicTable table(&tableRes);
    table.mTrackSectionIndex = 3;
    table.mPosition = ground(3, 5.0);
    table.mSphere = Sphere(table.mPosition, tableRes.mRadius);
    table.reset();
    Car& k = kartMoving(3, 5.0, 5.0);
    k.mBehavior.mSpeed = 10 * kOne + 1;  // 40961 x 0.5 rounds to 20481
    CollideInfo info;
    info.mCollideObject = &k;
    table.onCollide(info);
    EXPECT_EQ(k.mBehavior.mSpeed, 20481);
    EXPECT_EQ(table.mState, 2);
    EXPECT_FALSE(table.collide(&k).mHit) << "a hit table is not hit again";
    table.update(objkit::kFrame);
    EXPECT_EQ(table.mState, 3);
    EXPECT_TRUE(table.mEnabled);
    table.update(objkit::kFrame);
    EXPECT_FALSE(table.mEnabled);
    EXPECT_EQ(k.mBehavior.mSpeed, 20481);
    table.reset();
    EXPECT_EQ(table.mState, 1);
    EXPECT_TRUE(table.mEnabled);
    EXPECT_TRUE(table.collide(&k).mHit);
}

// Through the track-object manager in the race's frames: the kart driving
// into the obstacle is turned over, the one driving into the table slowed,
// and the table leaves.
TEST_F(ObstacleRingTest, RaceFramesMeetBothKindsThroughTheManager) {
    qzk_test::TempFolder folder;
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    std::string cfg =
        "<resource name=\"trackobjectconfig\"><resource name=\"crate\"><fx32 name=\"radius\">1.0</fx32></resource>"
        "<resource name=\"picnictable\"><fx32 name=\"radius\">1.0</fx32><fx32 name=\"slowdownpercent\">0.5</fx32>"
        "</resource></resource>";
    std::string tracks = objkit::tracksXml({{{28, 3, 0.0, 5.0}, {5, 5, 0.0, 5.0}}});
    tracks.insert(tracks.find("<array name=\"trackarray\""), cfg);
    qzk_test::Services life;
    ASSERT_TRUE(objkit::mountTree(life, folder.path(), objkit::treeXml(tracks), run));
    TextureManager textures;
    qzk_test::captureStdout([&] { race.loadObjects(0, &textures); });
    ASSERT_EQ(race.objects().getTrackObjectNum(), 2);
    race.ready();
    for (int k = 0; k < 6; ++k) race.kart(k).mSphere.mRadius = kOne / 2;
    race.placeKart(1, 3, 1.0, 0.0, 120);
    race.placeKart(2, 5, 1.0, 0.0, 120);
    race.kart(2).mBehavior.mSpeed = 8 * kOne;
    // The test karts move their track position only: each frame starts
    // from where the kart stood, and the sphere follows.
    for (int f = 0; f < 4; ++f) {
        for (int k = 1; k <= 2; ++k) {
            racekit::TestKart& kart = race.kart(k);
            kart.mBehavior.mPrevPosition = kart.mBehavior.mPosition;
            kart.mSphere.mCenter = kart.mBehavior.mPosition;
        }
        qzk_test::captureStdout([&] { race.frame(); });
    }
    EXPECT_NE(race.kart(1).mBehavior.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
    EXPECT_EQ(race.kart(1).mBehavior.mSpeed, 40960);
    EXPECT_EQ(race.kart(2).mBehavior.mSpeed, 4 * kOne);
    auto* table = static_cast<VOR_PicnicTable*>(race.objects().getTrackObject(1));
    EXPECT_FALSE(table->mEnabled);
    race.objects().reset(-1);
    EXPECT_TRUE(table->mEnabled);
    EXPECT_EQ(table->mState, 1);
    race.objects().release();
}

}  // namespace
