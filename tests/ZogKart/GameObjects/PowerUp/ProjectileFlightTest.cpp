// The flying power-ups on a straight road with probe karts: the life ring
// flying straight, mirrored at a border it meets at 45 degrees, hitting one
// kart (never its user) and spinning it out, dying at its flight time; the
// anchor aiming at the kart ranked just ahead, the leader's flying straight
// and dying at its first border (also in the step that takes it into another
// sub-space, where it then catches nobody), hitting any kart crossing it,
// halving the
// speed and starting the drag; shields and other power-ups using hits up;
// their sounds on the audio stand-in's log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/ConfigSystem/GameConfig.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "ZogKart/GameObjects/PowerUp/ProjectileFlight.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace projectile_flight_test {

constexpr fx32 kOne = 4096;
constexpr fx32 kDt = 128;  // 1/32 s
// cos 45 degrees as 20.12.
constexpr fx32 kDiagonal = 2896;

class OtherPowerUp : public Weapon {
public:
    OtherPowerUp() : Weapon(99, nullptr) {}
};

class ProjectileFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(qzk_test::loadCueTones(audio, folder.path(),
                                           {{"lifering_fly", "ring_fly.wav"},
                                            {"lifering_hit", "ring_hit.wav"},
                                            {"anchor_fly", "anchor_fly.wav"},
                                            {"anchor_hit", "anchor_hit.wav"}}));
        // The logic data, the road and its scene, and the processor the
        // projectiles file themselves in, deleted in reverse at the end.
        qzk_test::captureStdout([&] { life.gameLogicData(); });
        life.atEnd([this] {
            if (scene != nullptr) scene->mRace.mCars.clear();
            scene.reset();
            road.reset();
        });
        life.collisionProcessor();
        road = std::make_unique<road::StraightRoad>(6, 2);
        // Both borders of every section stop what touches them.
        for (int i = 0; i < 6; ++i)
            road->section(i)->mFlags |= TrackSection::EF_LeftBorder | TrackSection::EF_RightBorder;
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene = std::make_unique<road::RaceScene>();
        scene->mRace.mCars = {&user, &ahead, &leader};
        scene->mRace.mCarNum = static_cast<int32_t>(scene->mRace.mCars.size());
        scene->mRace.mPlayerCar = &user;
        user.mRank = 3;
        ahead.mRank = 2;
        leader.mRank = 1;
        for (road::ProbeCar* kart : {&user, &ahead, &leader, &other}) {
            kart->mSphere.mRadius = kOne / 2;
            kart->mSphere.mCenter = Vector3Fx(50 * kOne, 0, 0);  // far off the road
        }
        put(user, 1, 0, 0);
        user.file();
    }
    void TearDown() override {
        ring.reset();
        anchor.reset();
        AnchorDrag::ResetAnchorHitSFX();
        life.stopAll();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    // Kart placed at (forward, side) of section, its position on the road.
    void put(road::ProbeCar& kart, int section, double forward, double side) {
        const fx32 f = fx32(std::lround(forward * kOne)), s = fx32(std::lround(side * kOne));
        kart.place(road->section(section), f, s);
        road->section(section)->computeGroundPosition(s, f, kart.mPosition);
    }
    // The user faces direction (x, z) when it fires.
    void facing(fx32 x, fx32 z) { user.mBehavior.mCarDir = Vector3Fx(x, 0, z); }
    void fireRing() { ring = std::make_unique<LifeRing>(1, &user, ringRes); }
    void fireAnchor(road::ProbeCar& from) { anchor = std::make_unique<AnchorDrag>(2, &from, anchorRes); }
    // The kart's collision sphere at world (x, z) on the road.
    static void standAt(Car& kart, double x, double z) {
        kart.mSphere.mCenter = Vector3Fx(fx32(std::lround(x * kOne)), 0, fx32(std::lround(z * kOne)));
        kart.mPosition = kart.mSphere.mCenter;
    }
    template <class P>
    static bool catches(P& projectile, Car& kart) {
        CollideResult r = projectile.collide(&kart);
        if (!r.mHit) return false;
        CollideInfo info;
        info.mCollideObject = r.mOther;
        projectile.onCollide(info);
        return true;
    }
    static int played(const char* file) {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == file;
        return n;
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    std::unique_ptr<road::StraightRoad> road;
    std::unique_ptr<road::RaceScene> scene;
    road::ProbeCar user{"user"}, ahead{"ahead"}, leader{"leader"}, other{"other"};
    LifeRingResource ringRes;
    AnchorDragResource anchorRes;
    std::unique_ptr<LifeRing> ring;
    std::unique_ptr<AnchorDrag> anchor;
    WeaponUpdateData data{nullptr, 0, nullptr};
};

// The heading of a direction against the road's (+z): a turn to the left
// (+x, the road's right being -x) is negative. The arc cosine is the table
// search's: cosine 1.0 gives index 120 (0.659 degrees, 2700 as 20.12) and
// 2896 the middle of entry 512, index 8200 (45.04 degrees, 184500).
TEST_F(ProjectileFlightTest, HeadingsAreSignedByTheSideTheyTurnTo) {
    const Vector3Fx along(0, 0, kOne);
    EXPECT_EQ(ProjectileFlight::headingAgainst(along, along).getDegrees(), 2700);
    EXPECT_EQ(ProjectileFlight::headingAgainst(Vector3Fx(kDiagonal, 0, kDiagonal), along).getDegrees(), -184500);
    EXPECT_EQ(ProjectileFlight::headingAgainst(Vector3Fx(-kDiagonal, 0, kDiagonal), along).getDegrees(), 184500);
}

// The mirror at a border along z of a heading (0.7071, 0.7071) is about
// (-0.7071, 0.7071) whichever side; y is kept.
TEST_F(ProjectileFlightTest, TheBounceMirrorsTheHeadingAtTheBorderLine) {
    const Vector3Fx border(0, 0, kOne);
    for (int side : {-1, 1}) {
        const Vector3Fx out = ProjectileFlight::bounce(Vector3Fx(kDiagonal, 0, kDiagonal), border, side);
        EXPECT_NEAR(out.x, -kDiagonal, 4) << side;
        EXPECT_EQ(out.y, 0) << side;
        EXPECT_NEAR(out.z, kDiagonal, 4) << side;
    }
    // A border along x sends a heading (0.6, 0.8) back to (0.6, -0.8).
    const Vector3Fx out = ProjectileFlight::bounce(Vector3Fx(2458, 0, 3277), Vector3Fx(kOne, 0, 0), 1);
    EXPECT_NEAR(out.x, 2458, 4);
    EXPECT_NEAR(out.z, -3277, 4);
}

// Along the road without contact the ring keeps its heading and moves 50.0
// a second: 6400 (1.5625) a frame of 1/32 s along the road; the arc
// cosine's 0.659 degrees at 1.0 take it 69 (0.017) to the right a frame.
TEST_F(ProjectileFlightTest, ARingAlongTheRoadKeepsItsHeading) {
    facing(0, kOne);
    fireRing();
    EXPECT_EQ(played("ring_fly.wav"), 1);
    for (int i = 1; i <= 20; ++i) {
        ring->updatePosition(kDt);
        EXPECT_EQ(ring->mForward, Vector3Fx(0, 0, kOne)) << i;
        EXPECT_EQ(ring->mPath.mBorderSide, 0) << i;
        EXPECT_EQ(ring->mPosition.z, 10 * kOne + i * 6400) << i;
        EXPECT_EQ(ring->mPosition.x, -69 * i) << i;
    }
    EXPECT_EQ(ring->getTrackSectionIndex(), 4);
    EXPECT_EQ(ring->mSubSpaceIndex, road->section(4)->mSubSpaceIndex) << "filed where it flies";
}

// Fired at 45 degrees to the left, the ring meets the left border and
// leaves it at 45 degrees, still forward; later it meets the right one.
TEST_F(ProjectileFlightTest, ARingMeetingABorderAtFortyFiveDegreesLeavesAtFortyFive) {
    facing(kDiagonal, kDiagonal);
    fireRing();
    EXPECT_EQ(ring->mHeading.getDegrees(), -184500);
    int frames = 0;
    while (ring->mPath.mBorderSide == 0 && frames < 40) {
        ring->updatePosition(kDt);
        ++frames;
        if (ring->mPath.mBorderSide == 0) EXPECT_GT(ring->mPosition.x, 0) << "drifting left, towards +x";
    }
    ASSERT_EQ(ring->mPath.mBorderSide, -1) << "the left border, after " << frames << " frames";
    EXPECT_NEAR(ring->mForward.x, -kDiagonal, 8);
    EXPECT_NEAR(ring->mForward.z, kDiagonal, 8);
    EXPECT_EQ(ring->mForward.y, 0);
    while (ring->mPath.mBorderSide != 1 && frames < 80) {
        ring->updatePosition(kDt);
        ++frames;
    }
    EXPECT_EQ(ring->mPath.mBorderSide, 1) << "then the right one";
    EXPECT_NEAR(ring->mForward.x, kDiagonal, 16);
    EXPECT_NEAR(ring->mForward.z, kDiagonal, 16);
}

// A kart within 2.0 plus its sphere radius 0.5 is hit, by default spun 8
// times clockwise in 2.0 s and stopped; the ring dies at its next update,
// leaving its sub-space. Its user is never hit.
TEST_F(ProjectileFlightTest, ARingSpinsOutTheFirstKartItTouches) {
    facing(0, kOne);
    fireRing();
    const Vector3Fx at = ring->mPosition;
    standAt(user, at.x / 4096.0, at.z / 4096.0);
    EXPECT_FALSE(ring->collide(&user).mHit);
    standAt(other, at.x / 4096.0 + 2.6, at.z / 4096.0);
    EXPECT_FALSE(ring->collide(&other).mHit) << "2.6 away";
    standAt(other, at.x / 4096.0 + 2.4, at.z / 4096.0);
    other.mBehavior.mSpeed = 30 * kOne;
    EXPECT_TRUE(catches(*ring, other));
    EXPECT_EQ(other.mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(other.mBehavior.mRollDir, CRD_YAXISCLOCKWISE);
    EXPECT_EQ(other.mBehavior.mSpinCount, 8);
    EXPECT_EQ(other.mBehavior.mSpinTime, 8192);
    EXPECT_EQ(other.mBehavior.mSpeed, 0);
    EXPECT_EQ(other.mAffectingWeapon, nullptr);
    EXPECT_EQ(played("ring_hit.wav"), 1);
    standAt(ahead, at.x / 4096.0, at.z / 4096.0);
    EXPECT_FALSE(ring->collide(&ahead).mHit) << "one kart only";
    ring->update(kDt, data);
    EXPECT_TRUE(ring->isDead());
    EXPECT_EQ(ring->mSubSpaceIndex, -1);
}

// A shield takes the hit: the kart keeps its speed and does not spin; a kart
// under another power-up uses the ring up the same way. The ring dies.
TEST_F(ProjectileFlightTest, AShieldOrAnotherPowerUpUsesTheRingUp) {
    for (int shielded = 0; shielded < 2; ++shielded) {
        facing(0, kOne);
        fireRing();
        road::ProbeCar kart("kart");
        kart.mSphere.mRadius = kOne / 2;
        standAt(kart, 0, ring->mPosition.z / 4096.0 + 1);
        kart.mBehavior.mSpeed = 30 * kOne;
        OtherPowerUp boost;
        if (shielded) kart.mBehavior.castBubbleShield();
        else kart.mAffectingWeapon = &boost;
        EXPECT_TRUE(catches(*ring, kart)) << shielded;
        EXPECT_FALSE(kart.mBehavior.haveBubbleShield()) << shielded;
        EXPECT_EQ(kart.mBehavior.mSpeed, 30 * kOne) << shielded;
        EXPECT_NE(kart.mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND) << shielded;
        ring->update(kDt, data);
        EXPECT_TRUE(ring->isDead()) << shielded;
        kart.mAffectingWeapon = nullptr;
    }
    EXPECT_EQ(played("ring_hit.wav"), 0);
}

// A configuration without "SpinCount" for the ring leaves the oil slick's
// default of 8 turns (not 0); one that has it is taken as it stands.
TEST_F(ProjectileFlightTest, WithoutASpinCountTheRingSpinsEightTimes) {
    const auto useLifeRing = [&](const std::string& properties) {
        const std::string xml =
            "<Config><N name=\"PowerupSettings\" nodeType=\"childNode\"><N name=\"LifeRing\" nodeType=\"childNode\">"
            "<G nodeType=\"nodeProperty\">" +
            properties + "</G></N></N></Config>";
        return qzk_test::writeFile(folder.path() / "GameConfig.xml", xml) &&
               GetGlobalConfig()->loadFromXMLFile((folder.path() / "GameConfig.xml").string().c_str());
    };
    ASSERT_TRUE(useLifeRing("<P name=\"Duration\" type=\"float\" value=\"1.5\"/>"));
    ringRes.init(nullptr);
    EXPECT_EQ(ringRes.mSpinCount, 8);
    EXPECT_EQ(ringRes.mSpinDuration, 6144);
    facing(0, kOne);
    fireRing();
    standAt(other, 0, ring->mPosition.z / 4096.0 + 1.0);
    EXPECT_TRUE(catches(*ring, other));
    EXPECT_EQ(other.mBehavior.mSpinCount, 8);
    EXPECT_EQ(other.mBehavior.mSpinTime, 6144);
    ASSERT_TRUE(useLifeRing("<P name=\"SpinCount\" type=\"int\" value=\"3\"/>"));
    ringRes.init(nullptr);
    EXPECT_EQ(ringRes.mSpinCount, 3);
    EXPECT_EQ(ringRes.mSpinDuration, 8192);
    ASSERT_TRUE(useLifeRing(""));
}

// Flight time 10.0 s: at steps of 1/32 s the timer reaches it in update
// 320, and update 321 ends the ring.
TEST_F(ProjectileFlightTest, ARingDiesAtItsFlightTime) {
    facing(0, kOne);
    fireRing();
    for (int i = 0; i < 320; ++i) ring->update(kDt, data);
    EXPECT_FALSE(ring->isDead());
    ring->update(kDt, data);
    EXPECT_TRUE(ring->isDead());
}

// The anchor aims at the kart ranked just before its user and flies at
// 70.0 a second towards it; the leader's anchor has no target.
TEST_F(ProjectileFlightTest, TheAnchorAimsAtTheKartJustAhead) {
    put(ahead, 3, 0, 0);
    facing(0, kOne);
    fireAnchor(user);
    EXPECT_EQ(anchor->mTarget, &ahead);
    EXPECT_EQ(played("anchor_fly.wav"), 1);
    anchor->updatePosition(kDt);
    EXPECT_EQ(anchor->mPosition.z, 10 * kOne + 8960) << "2.1875 a frame";
    EXPECT_EQ(anchor->mForward, Vector3Fx(0, 0, kOne));
    put(leader, 1, 0, 0);
    fireAnchor(leader);
    EXPECT_EQ(anchor->mTarget, nullptr);
}

// A target to the side pulls the anchor towards it.
TEST_F(ProjectileFlightTest, TheAnchorHomesInOnItsTarget) {
    put(ahead, 2, 5, 4);  // 4.0 right: world x -4
    facing(0, kOne);
    fireAnchor(user);
    for (int i = 0; i < 4; ++i) anchor->updatePosition(kDt);
    EXPECT_LT(anchor->mPosition.x, 0) << "drawn to the right";
    EXPECT_LT(anchor->mForward.x, 0);
}

// The leader's anchor flies straight and disappears at its first border.
TEST_F(ProjectileFlightTest, TheLeadersAnchorDiesAtItsFirstBorder) {
    put(leader, 1, 0, 0);
    leader.file();
    leader.mBehavior.mCarDir = Vector3Fx(-kDiagonal, 0, kDiagonal);  // to the right
    fireAnchor(leader);
    int frames = 0;
    while (!anchor->isDead() && frames < 40) {
        anchor->updatePosition(kDt);
        ++frames;
        if (!anchor->isDead()) EXPECT_EQ(anchor->mForward, Vector3Fx(-kDiagonal, 0, kDiagonal));
    }
    EXPECT_TRUE(anchor->isDead());
    EXPECT_EQ(anchor->mPath.mBorderSide, 1);
    EXPECT_EQ(anchor->mSubSpaceIndex, -1);
}

// Two sections a sub-space: the leader's anchor, fired 1.0 short of section
// 2 and 1.0 from the right border, heading 45 degrees right, crosses into
// section 2 (the next sub-space) and past the right border in its first
// step of 2.1875 (1.547 forward and to the side). A kart stands within its
// reach in that sub-space. In the collision pass of that frame the anchor
// moves there, dies at the border and is filed nowhere: the kart is not
// tested against it and does not drag.
TEST_F(ProjectileFlightTest, ALeadersAnchorDyingAsItEntersAnotherSubSpaceCatchesNobodyThere) {
    ASSERT_NE(road->section(1)->mSubSpaceIndex, road->section(2)->mSubSpaceIndex);
    put(leader, 1, 9.0, 7.0);
    leader.mBehavior.mCarDir = Vector3Fx(-kDiagonal, 0, kDiagonal);  // to the right
    fireAnchor(leader);
    ASSERT_EQ(anchor->mTarget, nullptr);
    ASSERT_EQ(anchor->mSubSpaceIndex, road->section(1)->mSubSpaceIndex);
    put(other, 2, 1.0, 7.0);
    other.mSphere.mCenter = other.mPosition;
    other.file();
    other.mBehavior.mSpeed = 40 * kOne;
    CollisionProcessor::sGetInstance()->update(kDt);
    ASSERT_TRUE(anchor->isDead());
    EXPECT_EQ(anchor->getTrackSectionIndex(), 2) << "it died in section 2";
    EXPECT_EQ(anchor->mPath.mBorderSide, 1);
    EXPECT_EQ(anchor->mSubSpaceIndex, -1);
    EXPECT_LT(anchor->mPosition.distance(other.mPosition), 2 * kOne + kOne / 2) << "the kart was within reach";
    EXPECT_EQ(other.mBehavior.mAnchorDrag, 0);
    EXPECT_EQ(other.mBehavior.mSpeed, 40 * kOne);
    EXPECT_EQ(anchor->mState, Weapon::STATE_START) << "it hit nothing";
    CollisionProcessor::sGetInstance()->deleteObject(&other);
}

// Any kart crossing the anchor is hit, not only its target: its speed is
// halved toward zero (-5 raw to -2) and it starts dragging; a second anchor
// restarts the drag.
TEST_F(ProjectileFlightTest, AnyKartCrossingTheAnchorIsDragged) {
    put(ahead, 4, 0, 0);
    facing(0, kOne);
    fireAnchor(user);
    standAt(other, 1.0, anchor->mPosition.z / 4096.0 + 1.0);
    other.mBehavior.mSpeed = -5;
    EXPECT_TRUE(catches(*anchor, other));
    EXPECT_EQ(other.mBehavior.mSpeed, -2);
    EXPECT_EQ(other.mBehavior.mAnchorDrag, 1);
    EXPECT_EQ(other.mAffectingWeapon, nullptr);
    other.mBehavior.mAnchorTime = 3 * kOne;
    other.mBehavior.mSpeed = 40 * kOne;
    fireAnchor(user);
    EXPECT_TRUE(catches(*anchor, other));
    EXPECT_EQ(other.mBehavior.mSpeed, 20 * kOne);
    EXPECT_EQ(other.mBehavior.mAnchorTime, 0) << "the drag starts again";
    anchor->update(kDt, data);
    EXPECT_TRUE(anchor->isDead());
}

TEST_F(ProjectileFlightTest, AShieldTakesTheAnchor) {
    facing(0, kOne);
    fireAnchor(user);
    standAt(other, 0, anchor->mPosition.z / 4096.0 + 1.0);
    other.mBehavior.castBubbleShield();
    other.mBehavior.mSpeed = 40 * kOne;
    EXPECT_TRUE(catches(*anchor, other));
    EXPECT_FALSE(other.mBehavior.haveBubbleShield());
    EXPECT_EQ(other.mBehavior.mSpeed, 40 * kOne);
    EXPECT_EQ(other.mBehavior.mAnchorDrag, 0);
}

}  // namespace projectile_flight_test
