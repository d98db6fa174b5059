// The oil slick on a straight road with probe karts: the drop on the road
// under its user, the road frame (turned half round on a reversed track),
// the 3.0 s arming delay, the swept catch of a kart's motion, the spin and
// the kept part of the speed, the shield and another power-up using the
// hit up, the sounds on the audio stand-in's log, and a far slick that is
// hidden yet still catches karts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/PowerUp/OilSlick.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace oil_slick_test {

constexpr fx32 kOne = 4096;
using qzk_test::captureStdout;

// A second power-up already acting on a kart.
class OtherPowerUp : public Weapon {
public:
    OtherPowerUp() : Weapon(99, nullptr) {}
};

class OilSlickTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = qzk_test::enterAudioTitle(folder.path());
        ASSERT_TRUE(
            qzk_test::loadCueTones(audio, folder.path(), {{"oilslick_fly", "fly.wav"}, {"oilslick_hit", "hit.wav"}}));
        // The logic data, the road and its scene, and the processor the
        // slick files itself in, deleted in reverse at the end.
        captureStdout([&] { life.gameLogicData(); });
        life.atEnd([this] {
            scene.reset();
            road.reset();
        });
        life.collisionProcessor();
        GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
        road = std::make_unique<road::StraightRoad>(6, 2);
        CollisionProcessor::sGetInstance()->initSubSpace();
        scene = std::make_unique<road::RaceScene>();
        scene->mRace.mPlayerCar = &user;
        user.mType = Car::TYPE_CPU;
        user.mSphere.mRadius = kOne / 2;
        other.mSphere.mRadius = kOne / 2;
        // The user stands at 5.0 into section 1, 2.0 right of the middle.
        user.place(road->section(1), 5 * kOne, 2 * kOne);
        user.file();
    }
    void TearDown() override {
        slick.reset();
        life.stopAll();
        audio.stopAll();
        qzk_test::leaveAudioTitle(oldCwd);
    }
    void drop() { slick = std::make_unique<OilSlick>(7, &user, res); }
    // n updates of dt.
    void run(int n, fx32 dt = 128) {
        for (int i = 0; i < n; ++i) slick->update(dt, data);
    }
    // Kart's motion of this frame, along the road at x (world units), from
    // z0 to z1.
    static void moving(Car& kart, double x, double z0, double z1) {
        kart.mBehavior.mPrevPosition = Vector3Fx(fx(x), 0, fx(z0));
        kart.mBehavior.mPosition = Vector3Fx(fx(x), 0, fx(z1));
        kart.mPosition = kart.mBehavior.mPosition;
    }
    static fx32 fx(double v) { return static_cast<fx32>(v * 4096); }
    int played(const char* file) const {
        int n = 0;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            n += std::filesystem::path(e.path).filename() == file;
        return n;
    }
    // The slick catches kart in a frame of the collision processor's order:
    // the test, then the reaction.
    bool catches(Car& kart) {
        CollideResult r = slick->collide(&kart);
        if (!r.mHit) return false;
        EXPECT_EQ(r.mReceiver, static_cast<CollideObject*>(slick.get()));
        EXPECT_EQ(r.mOther, &kart);
        CollideInfo info;
        info.mCollideObject = r.mOther;
        slick->onCollide(info);
        return true;
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    std::unique_ptr<road::StraightRoad> road;
    std::unique_ptr<road::RaceScene> scene;
    road::ProbeCar user{"user"};
    road::ProbeCar other{"other"};
    OilSlickResource res;
    std::unique_ptr<OilSlick> slick;
    WeaponUpdateData data{nullptr, 0, nullptr};
};

// The road runs along +z with its right towards -x: the slick lies on the
// road under the user, filed in the sub-space of section 1, its frame the
// road's shape frame (its shape direction runs across the road to the
// left, +x; up +y; side = direction x up along the road, +z), with the fly
// sound there.
TEST_F(OilSlickTest, DroppedOnTheRoadUnderItsUserFacingAlongTheRoad) {
    user.mBehavior.mPosition = Vector3Fx(0, 3 * kOne, 0);  // the body in the air counts not
    drop();
    EXPECT_EQ(slick->mDropPosition, Vector3Fx(-2 * kOne, 0, 15 * kOne));
    EXPECT_EQ(slick->mSphere.mCenter, slick->mDropPosition);
    EXPECT_EQ(slick->mSphere.mRadius, kOne);
    EXPECT_EQ(slick->getTrackSectionIndex(), 1);
    EXPECT_EQ(slick->mSubSpaceIndex, road->section(1)->mSubSpaceIndex);
    EXPECT_EQ(slick->mFrameForward, Vector3Fx(kOne, 0, 0));
    EXPECT_EQ(slick->mFrameUp, Vector3Fx(0, kOne, 0));
    EXPECT_EQ(slick->mFrameSide, Vector3Fx(0, 0, kOne));
    EXPECT_EQ(slick->getType(), WEAPON_OIL_SLICK);
    EXPECT_EQ(slick->mOwner, &user);
    EXPECT_EQ(played("fly.wav"), 1);
    const std::vector<PlayingSoundCue*>& playing = AudioDevice::sInstance()->getPlayingSoundCues();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0]->mIs3D);
    EXPECT_EQ(playing[0]->mPosition.x.raw(), -2 * kOne);
    EXPECT_EQ(playing[0]->mPosition.z.raw(), 15 * kOne);
}

TEST_F(OilSlickTest, OnAReversedTrackTheFrameIsTurnedHalfRound) {
    GameLogicData::sm_instance->getRaceSettings().mReverse = 1;
    drop();
    EXPECT_EQ(slick->mFrameForward, Vector3Fx(-kOne, 0, 0));
    EXPECT_EQ(slick->mFrameUp, Vector3Fx(0, kOne, 0));
    EXPECT_EQ(slick->mFrameSide, Vector3Fx(0, 0, -kOne));
}

// Armed at 3.0 s: at steps of 128 in the 96th update (96 x 128 = 12288).
// Before, a kart drives through untouched; after, the dropper itself spins.
TEST_F(OilSlickTest, ArmedAfterThreeSecondsThenEvenItsUserSpins) {
    drop();
    moving(user, -2, 10, 20);
    run(95);
    EXPECT_EQ(slick->mState, OilSlick::STATE_ARMING);
    EXPECT_FALSE(catches(user));
    run(1);
    EXPECT_EQ(slick->mState, OilSlick::STATE_ARMED);
    EXPECT_EQ(slick->mArmingTimer, 12288);
    user.mBehavior.mSpeed = 40 * kOne;
    EXPECT_TRUE(catches(user));
    EXPECT_EQ(user.mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(user.mBehavior.mRollDir, CRD_YAXISCLOCKWISE);
    EXPECT_EQ(user.mBehavior.mSpinCount, 8);
    EXPECT_EQ(user.mBehavior.mSpinTime, 12288);
    // 40.0 x 0.3: 163840 x 1229 / 4096 = 49159.99 (0.3 is 1229 as 20.12).
    EXPECT_EQ(user.mBehavior.mSpeed, 49160);
    EXPECT_EQ(user.mAffectingWeapon, nullptr) << "the kart is free for other power-ups at once";
    EXPECT_EQ(played("hit.wav"), 1);
    EXPECT_EQ(slick->mState, OilSlick::STATE_HIT);
    // Gone at the next update, out of its sub-space.
    EXPECT_FALSE(slick->isDead());
    run(1);
    EXPECT_TRUE(slick->isDead());
    EXPECT_EQ(slick->mSubSpaceIndex, -1);
}

// The kart's motion of one frame against the slick's centre (-2, 0, 15)
// with the kart's sphere radius 0.5 added to the slick's 1.0, worked by
// hand.
TEST_F(OilSlickTest, AKartPassingWithinReachBetweenTwoFramesIsCaught) {
    struct Case {
        const char* what;
        double x, z0, z1;
        bool hit;
    };
    // Motions of 8.0, whose direction the engine's normalisation gives
    // exactly.
    const Case cases[] = {
        {"jumping over the centre in one frame", -2, 11, 19, true},
        {"passing 1.4 beside it", -0.6, 11, 19, true},
        {"passing 1.6 beside it", -0.4, 11, 19, false},
        {"stopping 2.0 short", -2, 5, 13, false},
        {"stopping 1.0 short", -2, 6, 14, true},
        {"leaving from 1.0 past it", -2, 16, 24, true},
        {"leaving from 2.0 past it", -2, 17, 25, false},
    };
    for (const Case& c : cases) {
        drop();
        run(96);
        moving(other, c.x, c.z0, c.z1);
        EXPECT_EQ(bool(slick->collide(&other).mHit), c.hit) << c.what;
    }
}

// A slick catches one kart: the test itself marks it hit.
TEST_F(OilSlickTest, OnlyArmedSlicksTestAndOnlyKarts) {
    drop();
    run(96);
    moving(other, -2, 5, 25);
    road::ProbeObject notAKart("box");
    EXPECT_FALSE(slick->collide(&notAKart).mHit);
    EXPECT_FALSE(slick->collide(nullptr).mHit);
    EXPECT_TRUE(slick->collide(&other).mHit);
    EXPECT_FALSE(slick->collide(&user).mHit) << "a hit slick catches no second kart";
}

// A shielded kart loses the shield instead; a kart under another power-up
// uses the slick up without effect. Both keep their speed and do not spin.
TEST_F(OilSlickTest, TheShieldOrAnotherPowerUpUsesTheHitUp) {
    for (int shielded = 0; shielded < 2; ++shielded) {
        drop();
        run(96);
        road::ProbeCar kart("kart");
        kart.mSphere.mRadius = kOne / 2;
        kart.mBehavior.mSpeed = 40 * kOne;
        OtherPowerUp boost;
        if (shielded) kart.mBehavior.castBubbleShield();
        else kart.mAffectingWeapon = &boost;
        moving(kart, -2, 10, 20);
        EXPECT_TRUE(catches(kart)) << shielded;
        EXPECT_FALSE(kart.mBehavior.haveBubbleShield()) << shielded;
        EXPECT_NE(kart.mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND) << shielded;
        EXPECT_EQ(kart.mBehavior.mSpeed, 40 * kOne) << shielded;
        EXPECT_EQ(played("hit.wav"), 0) << shielded;
        run(1);
        EXPECT_TRUE(slick->isDead()) << shielded;
        kart.mAffectingWeapon = nullptr;
    }
}

// Farther than 100.0 from the player's kart the slick is hidden, and it
// still catches a kart driving over it.
TEST_F(OilSlickTest, AFarSlickIsHiddenButStillCatches) {
    drop();
    run(96);
    EXPECT_TRUE(slick->mVisible);
    user.mPosition = Vector3Fx(-2 * kOne, 0, 116 * kOne);  // 101.0 away
    run(1);
    EXPECT_FALSE(slick->mVisible);
    moving(other, -2, 10, 20);
    EXPECT_TRUE(catches(other));
    EXPECT_EQ(other.mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
}

TEST_F(OilSlickTest, AfterTheRaceNoSoundPlays) {
    scene->mRace.mRaceOver = True;
    drop();
    run(96);
    moving(other, -2, 10, 20);
    EXPECT_TRUE(catches(other));
    EXPECT_EQ(played("fly.wav") + played("hit.wav"), 0);
}

// Other settings: 5 turns in 1.5 s keeping half the speed; a reset kills
// the slick in any state.
TEST_F(OilSlickTest, TheResourcesSpinAndKeptSpeed) {
    res.mSpinCount = 5;
    res.mDuration = 1.5f;
    res.mRemainSpeed = 0.5f;
    drop();
    run(96);
    other.mBehavior.mSpeed = -10 * kOne;
    moving(other, -2, 10, 20);
    EXPECT_TRUE(catches(other));
    EXPECT_EQ(other.mBehavior.mSpinCount, 5);
    EXPECT_EQ(other.mBehavior.mSpinTime, 6144);
    EXPECT_EQ(other.mBehavior.mSpeed, -5 * kOne);
}

}  // namespace oil_slick_test
