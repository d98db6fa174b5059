// The bubble shield: fired, it starts its cue at the kart and switches the
// kart's shield on in its one update; a kart under another power-up loses
// it (the cue still played); a second shield restarts the time and replays
// the cue; a scepter hit only bursts it with the end cue; no cue once the
// race is over; the game's kart services answer with its duration and cues.
#include <gtest/gtest.h>

#include <memory>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlayingSoundCue.h"
#include "General/Audio/SoundCue.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "tests/ZogKart/GameObjects/PowerUp/PowerUpFixture.h"

namespace powerup_test {
namespace {

class BubbleShieldTest : public PowerUpTest {
protected:
    // The playing 3D instance of cue, or null.
    const PlayingSoundCue* playing(const std::string& cue) const {
        // Walks every entry the device is playing and returns the first whose cue has this name;
        // entries without a cue are passed over, and the order of equal names is the device's.
        for (const PlayingSoundCue* p : AudioDevice::sInstance()->getPlayingSoundCues())
            if (p->mSoundCue != nullptr && p->mSoundCue->getName() == cue) return p;
        return nullptr;
    }
    // One resource shared by every shield a test makes.
    BubbleShieldResource res;
};

TEST_F(BubbleShieldTest, FiredItShieldsItsUserForOneUpdateAndStartsItsCueAtTheKart) {
    // With the expectation below, kOne is Fixed(1) in raw units, so (3 kOne, kOne / 2, -7 kOne)
    // reads as (3, raw 2048, -7) in the cue.
    kart(2).mPosition = Vector3Fx(3 * kOne, kOne / 2, -7 * kOne);
    BubbleShield shield(1, &kart(2), res);
    EXPECT_EQ(shield.getType(), WEAPON_BUBBLE_SHIELD);
    // The cue starts when the shield is built, before any update, while the kart's shield is still
    // off.
    EXPECT_EQ(played("bubble_start"), 1);
    const PlayingSoundCue* cue = playing("bubble_start");
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->mIs3D);
    EXPECT_EQ(cue->mPosition, Math3D::vec3(Fixed(3), Fixed::fromRaw(2048), Fixed(-7)));
    EXPECT_EQ(cue->mVelocity, Math3D::vec3());
    EXPECT_FALSE(kart(2).mBehavior.haveBubbleShield());
    // One update of raw 136 both switches the shield on and ends the shield object, leaving no
    // weapon recorded on the kart.
    run(shield, 1, 136);
    EXPECT_TRUE(kart(2).mBehavior.haveBubbleShield());
    EXPECT_TRUE(shield.isDead());
    EXPECT_EQ(kart(2).mAffectingWeapon, nullptr);
}

TEST_F(BubbleShieldTest, AKartUnderAnotherPowerUpLosesItButTheCuePlayed) {
    RocketBoostResource boostRes;
    // The boost runs its update first so kart 1 is under it when the shield arrives.
    RocketBoost boost(1, &kart(1), boostRes);
    run(boost, 1, 136);
    BubbleShield shield(2, &kart(1), res);
    run(shield, 1, 136);
    EXPECT_FALSE(kart(1).mBehavior.haveBubbleShield());
    EXPECT_TRUE(shield.isDead());
    // The boost stays the kart's weapon; the shield ends without giving its effect, yet its start
    // cue was already counted at construction.
    EXPECT_EQ(kart(1).mAffectingWeapon, &boost);
    EXPECT_EQ(played("bubble_start"), 1);
}

TEST_F(BubbleShieldTest, ASecondShieldRestartsTheTimeAndReplaysTheCue) {
    BubbleShield first(1, &kart(0), res);
    run(first, 1, 136);
    // Stands in for time already spent under the first shield, so the reset to 0 below is visible.
    kart(0).mBehavior.mBubbleTime = 5 * kOne;
    BubbleShield second(2, &kart(0), res);
    run(second, 1, 136);
    EXPECT_TRUE(kart(0).mBehavior.haveBubbleShield());
    EXPECT_EQ(kart(0).mBehavior.mBubbleTime, 0);
    EXPECT_EQ(played("bubble_start"), 2);
}

// The shield's end goes through the kart services as in the game.
struct ShieldServices : KartGameServices {
    void playBubbleShieldSFX(Car* kart, BubbleShieldSound sound) override {
        // The services' sound value is cast straight to BubbleShield's own type, so both must keep
        // the same numbering.
        BubbleShield::playSFX(kart, BubbleShield::BubbleShieldSound(sound));
    }
};

TEST_F(BubbleShieldTest, AScepterHitOnlyBurstsItWithTheEndCue) {
    // Registered so the shield's end reaches playSFX; withdrawn at the end so later tests do not
    // see this object.
    ShieldServices game;
    KartGameServices::Register(&game);
    rank(0, 2);
    rank(1, 1);
    BubbleShield shield(1, &kart(1), res);
    run(shield, 1, 136);
    ScepterResource scepterRes;
    // Declared outside the capture so the scepter outlives the lambda that builds and runs it.
    std::unique_ptr<Scepter> scepter;
    qzk_test::captureStdout([&] {
        scepter = std::make_unique<Scepter>(2, &kart(0), scepterRes);
        // Forty-nine updates of raw 128, all with standard output captured.
        run(*scepter, 49, 128);
    });
    EXPECT_FALSE(kart(1).mBehavior.haveBubbleShield());
    // Only the shield is lost: no spin is pending for the hit kart.
    EXPECT_NE(kart(1).mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(played("bubble_end"), 1);
    KartGameServices::Withdraw(&game);
}

TEST_F(BubbleShieldTest, ALifeRingHitOnlyBurstsItWithTheEndCue) {
    ShieldServices game;
    KartGameServices::Register(&game);
    BubbleShield shield(1, &kart(2), res);
    run(shield, 1, 136);
    kart(2).mBehavior.mSpeed = 30 * kOne;
    LifeRingResource ringRes;
    LifeRing ring(2, &kart(1), ringRes);
    // The hit is made by hand, by setting the target and calling the relation directly, without
    // the ring's update.
    ring.mAffectedCar = &kart(2);
    ring.processWeaponRelation();
    EXPECT_FALSE(kart(2).mBehavior.haveBubbleShield());
    // The speed is untouched and the ring's own hit cue never plays.
    EXPECT_EQ(kart(2).mBehavior.mSpeed, 30 * kOne);
    EXPECT_NE(kart(2).mBehavior.mPendingState, VORCarBehavior::BS_SPINONGROUND);
    EXPECT_EQ(played("bubble_end"), 1);
    EXPECT_EQ(played("lifering_hit"), 0);
    run(ring, 1, 136);
    EXPECT_TRUE(ring.isDead());
    KartGameServices::Withdraw(&game);
}

TEST_F(BubbleShieldTest, NoCueOnceTheRaceIsOverOrWithoutARace) {
    race.mRaceOver = True;
    // Race over: neither cue plays.
    BubbleShield::playSFX(&kart(0), BubbleShield::SOUND_START);
    BubbleShield::playSFX(&kart(0), BubbleShield::SOUND_END);
    race.mRaceOver = False;
    // Without a race the hit cue is silent too; the race is put back before the raw value 3, so
    // only the value keeps that call silent.
    scene.mRace = nullptr;
    BubbleShield::playSFX(&kart(0), BubbleShield::SOUND_HIT);
    scene.mRace = &race;
    BubbleShield::playSFX(&kart(0), BubbleShield::BubbleShieldSound(3));
    EXPECT_EQ(played("bubble_start") + played("bubble_end") + played("bubble_collided"), 0);
    // The same hit cue now plays once, so the earlier silence came from the guards and not from
    // the cue.
    BubbleShield::playSFX(&kart(0), BubbleShield::SOUND_HIT);
    EXPECT_EQ(played("bubble_collided"), 1);
}

}  // namespace
}  // namespace powerup_test
