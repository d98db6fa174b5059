// Trains placed from trees built with the tools on the scenario kit's ring
// with obstacle paths: the settings, the start facing along the lane, the
// lane heading and body turn towards targets ahead and to either side
// (against a double-precision reference), the drive along the path, the
// box in the collision world worked by hand, one kart thrown a frame with
// its invincibility and cue, standing and moving karts' fling directions, a
// computer kart thrown back let through on its way in again (but not one
// flung sideways), and the kart let through not taking the frame's throw.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "General/TypeInfo/TypeFactory.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/ObstaclePathInfo.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/Train.h"
#include "tests/ZogKart/GameObjects/GamePlay/TrackObject/ObstacleFixture.h"

namespace train_test {

using obstacle::fx;
using obstacle::fxXml;
using obstacle::kOne;
using obstacle::Placed;

constexpr int kType = 35;
constexpr fx32 kDt = 128;

// Path 1 runs straight down the middle of sections 3 to 6; path 2 has a
// point 3.0 to the left and 4.0 ahead of the start, path 3 one 3.0 to the
// right; path 4 leads into the next section.
std::vector<trackgen::ObstaclePoint> paths() {
    return {{1, 3, 0, 5, 0},  {1, 4, 0, 5, 0}, {1, 5, 0, 5, 0}, {1, 6, 0, 5, 0},  //
            {2, 8, 3, 5, 0},  {2, 9, 0, 5, 0},                                    //
            {3, 8, -3, 5, 0}, {3, 9, 0, 5, 0},                                    //
            {4, 9, 0, 5, 0}};
}

const std::string kConfig = "<resource name=\"train\">" + fxXml("speed", "4.0") + fxXml("turnspeed", "90.0") +
                            fxXml("frontlength", "2.0") + fxXml("backlength", "1.5") + fxXml("radius", "1.0") +
                            "</resource>";

std::string pathXml(int path) { return "<int32 name=\"pathid\">" + std::to_string(path) + "</int32>"; }

class TrainTest : public obstacle::ObstacleTest {
protected:
    void SetUp() override {
        obstacle::ObstacleTest::SetUp();
        TypeInfoInit::instance();
        race.reset();
        pathRing = std::make_unique<objkit::Ring>(12, paths());
        race = std::make_unique<objkit::RingRace>(*pathRing);
    }
    void TearDown() override {
        race.reset();
        pathRing.reset();
        obstacle::ObstacleTest::TearDown();
    }
    void loadTrains(const std::vector<Placed>& entries, const std::string& config = kConfig) {
        out = loadWith(entries, config);
        race->mWorld.InitSweepAndPrune();
        clearKarts();
    }
    Train& train(int i = 0) { return object<Train>(i); }
    Vector3Fx groundOf(int section, double side, double forward) const {
        Vector3Fx p;
        pathRing->section(section)->computeGroundPosition(fx(side), fx(forward), p);
        return p;
    }
    // Kart k's box: half 0.5 at the train box's centre moved by (dx, 0, dz),
    // told to the world.
    Car& touch(int k, double dx, double dz) {
        Car& kart = race->kart(k);
        const OPC::Point c = train().mCollisionBox.mCenter;
        kart.mBox.mCenter = OPC::Point(c.x + fx(dx), c.y, c.z + fx(dz));
        kart.mBox.mExtents = OPC::Point(kOne / 2, kOne / 2, kOne / 2);
        kart.mBox.mRot.Identity();
        kart.mBoundVolume.CreateFrom(kart.mBox);
        race->mWorld.UpdateCollisionMeta(&kart);
        return kart;
    }

    std::unique_ptr<objkit::Ring> pathRing;
    std::string out;
};

TEST_F(TrainTest, SettingsAndStartFacingAlongTheLane) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    Train& t = train();
    EXPECT_EQ(t.getClass(), ECO_Train);
    EXPECT_EQ(t.mRes.mSpeed, 4 * kOne);
    EXPECT_EQ(t.mRes.mTurnSpeed, 90 * kOne);
    EXPECT_EQ(t.mRes.mFrontLength, 2 * kOne);
    EXPECT_EQ(t.mRes.mBackLength, 6144);
    EXPECT_EQ(t.mRes.mRadius, kOne);
    EXPECT_EQ(t.mPosition, groundOf(3, 0, 1));
    const CarOnTrack* track = t.getTrackPosition();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->mLane.mSection, pathRing->section(3));
    EXPECT_EQ(t.mBodyTurn, 0);
    ASSERT_NE(t.mPathInfo, nullptr);
    // The frame's rows: side, normal, body direction, the last along the lane.
    const Vector3Fx dir(t.mBodyFrame.m[2][0], t.mBodyFrame.m[2][1], t.mBodyFrame.m[2][2]);
    const Vector3Fx n(t.mBodyFrame.m[1][0], t.mBodyFrame.m[1][1], t.mBodyFrame.m[1][2]);
    EXPECT_GT(dir.dotProduct(track->mLane.mLaneDirection), 4090);
    EXPECT_NEAR(dir.dotProduct(n), 0, 8);
    EXPECT_GT(n.y, 4090);
    EXPECT_EQ(t.mIndex >= 0, true);
    EXPECT_EQ(race->mWorld.GetEntities()[static_cast<uint32_t>(t.mIndex)], static_cast<OPC::CollisionMeta*>(&t));
}

TEST_F(TrainTest, LaneHeadingSnapsStraightAndTurnsTowardsSideTargets) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}, {kType, 8, 0.0, 1.0, pathXml(2)}, {kType, 8, 0.0, 1.0, pathXml(3)}});
    ASSERT_EQ(count(), 3) << out;
    // Straight ahead: the heading snaps to 0.
    train(0).tuneLaneByPathPoint(kDt);
    EXPECT_EQ(train(0).mLaneHeading.getDegrees(), 0);
    // 3.0 to one side, 4.0 ahead: acos(4 / 5) = 36.87 degrees, signed by
    // the side; the body turns by 90 x 128 / 4096 = 2.8125 degrees.
    const double reference = std::acos(4.0 / 5.0) * 180.0 / M_PI;
    for (int i : {1, 2}) {
        Train& t = train(i);
        t.tuneLaneByPathPoint(kDt);
        const double sign = i == 1 ? 1.0 : -1.0;
        // (The fixed-point direction to the target is good to about 0.1 degree.)
        EXPECT_NEAR(t.mLaneHeading.getDegrees() / 4096.0, sign * reference, 0.2) << i;
        EXPECT_EQ(std::abs(t.mBodyTurn), 11520) << i;
    }
    // The two turn opposite ways.
    EXPECT_EQ(train(1).mBodyTurn, -train(2).mBodyTurn);
    // Facing against the lane the heading is 180 degrees less the angle
    // from -L, acos(-4 / 5): the same way to the target...
    Train& back = train(1);
    back.mBodyDirection = -back.getTrackPosition()->mLane.mLaneDirection;
    back.tuneLaneByPathPoint(kDt);
    EXPECT_NEAR(back.mLaneHeading.getDegrees() / 4096.0, 180.0 - std::acos(-4.0 / 5.0) * 180.0 / M_PI, 0.2);
    // ...but a target straight ahead snaps to 180 degrees: it runs along
    // the lane the way it faces.
    Train& straight = train(0);
    straight.mBodyDirection = -straight.getTrackPosition()->mLane.mLaneDirection;
    straight.tuneLaneByPathPoint(kDt);
    EXPECT_EQ(straight.mLaneHeading.getDegrees(), 180 * kOne);
}

TEST_F(TrainTest, DrivesAlongItsPathIntoTheNextSections) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    race->objects().reset(-1);
    race->mWorld.InitSweepAndPrune();
    Train& t = train();
    // 4.0 a second for 5 s at dt 128 (1/32 s): 20.0 along the road, two
    // sections on.
    for (int n = 0; n < 160; ++n) race->frame(kDt);
    EXPECT_EQ(t.getTrackSectionIndex(), 5);
    EXPECT_NEAR(t.getTrackPosition()->mLane.mForwardDistance / 4096.0, 1.0, 1.0);
    EXPECT_NEAR(t.getTrackPosition()->mLane.mSideDistance / 4096.0, 0.0, 0.2);
    EXPECT_EQ(t.mPosition, t.getTrackPosition()->mLane.mGroundPosition);
    // The cursor passed the points of sections 3 and 4.
    EXPECT_EQ(t.mPathInfo->getTargetPoint()->mSectionId, 5);
}

TEST_F(TrainTest, BoxAboutTheBodyAndOneKartThrownAFrame) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    Train& t = train();
    t.update(kDt);
    // Centre 1.1 above the position, half 2.0, 1.1, 2.0, rows the frame's.
    EXPECT_EQ(t.mCollisionBox.mCenter.x, t.mPosition.x);
    EXPECT_EQ(t.mCollisionBox.mCenter.y, t.mPosition.y + 4506);
    EXPECT_EQ(t.mCollisionBox.mCenter.z, t.mPosition.z);
    EXPECT_EQ(t.mCollisionBox.mExtents.x, 8192);
    EXPECT_EQ(t.mCollisionBox.mExtents.y, 4506);
    EXPECT_EQ(t.mCollisionBox.mExtents.z, 8192);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(t.mCollisionBox.mRot.m[r][c], t.mBodyFrame.m[r][c]) << r << c;
    // Two karts touch it, one far away: one is thrown this frame, the
    // other in the next, the far one never.
    for (int k : {1, 2}) {
        race->kart(k).mBehavior.mSpeed = 5 * kOne;
        race->kart(k).mBehavior.mVelocityDir = Vector3Fx(kOne, 0, 0);
    }
    Car& a = touch(1, 1.0, 0.0);
    Car& b = touch(2, -1.0, 0.5);
    Car& far = touch(3, 10.0, 0.0);
    t.update(kDt);
    EXPECT_EQ((a.mInvincibleTime > 0) + (b.mInvincibleTime > 0), 1);
    EXPECT_EQ(started("turnover.wav"), 1);
    t.update(kDt);
    for (Car* k : {&a, &b}) {
        VORCarBehavior& m = k->mBehavior;
        EXPECT_EQ(k->mInvincibleTime, 8192);
        EXPECT_NE(m.mStatus & VORCarBehavior::CBS_TURNOVER, 0u);
        EXPECT_EQ(m.mRollDir, ECarRollDirection(7));
        EXPECT_EQ(m.mSpeed, 61440);
        EXPECT_EQ(m.mVelocityDir, Vector3Fx(-kOne, 0, 0));  // back against its move
        EXPECT_NE(m.mIncomingAction.mAction & 0x80, 0);
    }
    EXPECT_EQ(started("turnover.wav"), 2);
    EXPECT_EQ(far.mInvincibleTime, 0);
    // Both invincible now: the train passes through them.
    t.update(kDt);
    EXPECT_EQ(started("turnover.wav"), 2);
}

TEST_F(TrainTest, AStandingKartIsFlungSidewaysToTheTrainsMove) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    Train& t = train();
    Car& kart = race->kart(1);
    kart.mBehavior.mSpeed = 0;
    kart.mBehavior.mCarUp = Vector3Fx(0, kOne, 0);
    // The train moved 0.25 along x: (0.25, 0, 0) x (0, 1, 0) = (0, 0, 0.25).
    t.mPrevPosition = Vector3Fx(0, 0, 0);
    t.mPosition = Vector3Fx(kOne / 4, 0, 0);
    t.onCollideWithCar(&kart);
    EXPECT_EQ(kart.mBehavior.mVelocityDir, Vector3Fx(0, 0, kOne));
    EXPECT_EQ(kart.mBehavior.mSpeed, 61440);
    EXPECT_EQ(kart.mInvincibleTime, 8192);
    // Along -z instead: (0, 0, -0.25) x (0, 1, 0) = (0.25, 0, 0).
    Car& other = race->kart(2);
    other.mBehavior.mSpeed = 0;
    other.mBehavior.mCarUp = Vector3Fx(0, kOne, 0);
    t.mPosition = Vector3Fx(0, 0, -kOne / 4);
    t.onCollideWithCar(&other);
    EXPECT_EQ(other.mBehavior.mVelocityDir, Vector3Fx(kOne, 0, 0));
    // The collision processor's pair test never reports a hit.
    EXPECT_FALSE(t.collide(&kart).mHit);
}

// A computer kart thrown back lands facing the train at a standstill and
// its driver keeps its line: when it comes back to the train (its 2.0 s of
// invincibility over) the train lets it through, until the kart has driven
// 30.0 clear of where it was thrown; then the train throws it again. The
// player's kart is thrown each time it meets the train.
TEST_F(TrainTest, AComputerKartThrownBackPassesItOnItsWayInAgain) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    Train& t = train();
    t.update(kDt);
    ASSERT_EQ(race->kart(0).mType, Car::TYPE_PLAYER);
    ASSERT_EQ(race->kart(1).mType, Car::TYPE_CPU);
    // Kart k drives into the train at 5.0 a second, its invincibility over:
    // whether it is thrown (turned over, flung at 15.0, the cue), then it
    // leaves the train's box.
    const auto meets = [&](int k) {
        Car& kart = race->kart(k);
        kart.mInvincibleTime = 0;
        kart.mBehavior.mSpeed = 5 * kOne;
        kart.mBehavior.mVelocityDir = Vector3Fx(kOne, 0, 0);
        const int cues = started("turnover.wav");
        touch(k, -1.0, 0.0);
        t.update(kDt);
        touch(k, 40.0, 0.0);
        t.update(kDt);
        const bool thrown = started("turnover.wav") > cues;
        EXPECT_EQ(kart.mBehavior.mSpeed, thrown ? 61440 : 5 * kOne) << k;
        EXPECT_EQ(kart.mBehavior.mVelocityDir, Vector3Fx(thrown ? -kOne : kOne, 0, 0)) << k;
        return thrown;
    };
    // Both karts a section ahead of the train, standing; a quarter of the
    // ring on is still near, across the ring is not.
    expectAThrownBackComputerKartPasses(meets, 4, 7, 10, kDt);
}

// A standing computer kart is flung sideways to the train's move, not back
// along a way of its own: it does not keep driving into the train, so the
// train throws it each time it meets it.
TEST_F(TrainTest, AComputerKartFlungSidewaysIsThrownAgainNextTime) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    Train& t = train();
    t.update(kDt);
    Car& kart = race->kart(1);
    ASSERT_EQ(kart.mType, Car::TYPE_CPU);
    for (int meeting = 0; meeting < 2; ++meeting) {
        kart.mInvincibleTime = 0;
        kart.mBehavior.mStatus &= ~VORCarBehavior::CBS_TURNOVER;
        kart.mBehavior.mSpeed = 0;
        kart.mBehavior.mVelocityDir = Vector3Fx(kOne, 0, 0);
        kart.mBehavior.mCarUp = Vector3Fx(0, kOne, 0);
        const int cues = started("turnover.wav");
        touch(1, -1.0, 0.0);
        t.update(kDt);
        EXPECT_EQ(started("turnover.wav"), cues + 1) << meeting;
        EXPECT_EQ(kart.mBehavior.mSpeed, 61440) << meeting;
        EXPECT_EQ(kart.mInvincibleTime, TrainResource::kHitTime) << meeting;
        EXPECT_EQ(kart.mBehavior.mVelocityDir.y, 0) << meeting;
        EXPECT_NE(kart.mBehavior.mVelocityDir, Vector3Fx(-kOne, 0, 0)) << meeting << ": not flung back";
        touch(1, 40.0, 0.0);
        t.update(kDt);
    }
}

// The train throws one kart a frame: the first it touches that it may
// throw. A computer kart it threw back and lets through is no such kart,
// even when the train meets it first: the player's kart behind it is
// thrown in that same frame.
TEST_F(TrainTest, AKartLetThroughLeavesTheFramesThrowToTheNextKart) {
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    ASSERT_EQ(count(), 1) << out;
    Train& t = train();
    t.update(kDt);
    Car& player = race->kart(0);
    Car& computer = race->kart(1);
    ASSERT_EQ(player.mType, Car::TYPE_PLAYER);
    ASSERT_EQ(computer.mType, Car::TYPE_CPU);
    const auto driveIn = [](Car& kart) {
        kart.mInvincibleTime = 0;
        kart.mBehavior.mStatus &= ~VORCarBehavior::CBS_TURNOVER;
        kart.mBehavior.mSpeed = 5 * kOne;
        kart.mBehavior.mVelocityDir = Vector3Fx(kOne, 0, 0);
    };
    // The computer kart is thrown back once, then leaves the box.
    driveIn(computer);
    touch(1, -1.0, 0.0);
    t.update(kDt);
    ASSERT_EQ(computer.mBehavior.mSpeed, 61440);
    ASSERT_TRUE(computer.passesThrownBack(&t));
    touch(1, 40.0, 0.0);
    t.update(kDt);
    // Both drive into the train, the computer kart the first it meets.
    driveIn(computer);
    driveIn(player);
    touch(1, -1.0, 0.0);
    touch(0, 1.0, 0.0);
    const int cues = started("turnover.wav");
    t.update(kDt);
    ASSERT_NE(t.mTouched, nullptr);
    ASSERT_EQ(t.mTouched->GetNbEntries(), 2u);
    ASSERT_EQ((*t.mTouched)[0], static_cast<OPC::CollisionMeta*>(&computer));
    EXPECT_EQ(started("turnover.wav"), cues + 1);
    EXPECT_EQ(player.mBehavior.mSpeed, 61440);
    EXPECT_EQ(player.mInvincibleTime, TrainResource::kHitTime);
    EXPECT_EQ(computer.mBehavior.mSpeed, 5 * kOne);
    EXPECT_EQ(computer.mInvincibleTime, 0);
}

TEST_F(TrainTest, WithoutAWorldOrASectionOfTheTrackNoTrainIsMade) {
    loadTrains({{kType, 60, 0.0, 1.0, pathXml(1)}});
    EXPECT_EQ(count(), 0) << out;
    CollisionManager* world = race->mScene.mCollideWorld;
    race->mScene.mCollideWorld = nullptr;
    loadTrains({{kType, 3, 0.0, 1.0, pathXml(1)}});
    race->mScene.mCollideWorld = world;
    EXPECT_EQ(count(), 0) << out;
    EXPECT_NE(out.find("Train refused: no race scene or collision world to join"), std::string::npos) << out;
}

}  // namespace train_test
