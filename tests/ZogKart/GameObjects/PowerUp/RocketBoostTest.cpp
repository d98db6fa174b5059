// The rocket boost at dt 128 with the 4.0 s default: it boosts its user
// with the cue, ends in the 129th boosting update (the timer must exceed
// the duration), dies in the next, retries while its kart is under another
// power-up and keeps other power-ups off the kart while it lives.
#include <gtest/gtest.h>

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "tests/ZogKart/GameObjects/PowerUp/PowerUpFixture.h"

namespace powerup_test {
namespace {

class RocketBoostTest : public PowerUpTest {
protected:
    RocketBoostResource res;
    bool boosting(int i) { return (kart(i).mBehavior.mStatus & VORCarBehavior::CBS_BOOST) != 0; }
};

TEST_F(RocketBoostTest, EndsInThe129thBoostingUpdate) {
    ASSERT_EQ(res.mDuration, 16384);
    RocketBoost boost(1, &kart(0), res);
    EXPECT_EQ(boost.mAffectedCar, &kart(0));
    run(boost, 1, 128);
    EXPECT_EQ(boost.mState, Weapon::STATE_THROWN);
    EXPECT_TRUE(boosting(0));
    EXPECT_EQ(kart(0).mBehavior.mBoostDuration, 16384);
    EXPECT_EQ(kart(0).mAffectingWeapon, &boost);
    EXPECT_EQ(played("rocketboost"), 1);
    run(boost, 128, 128);  // timer 16384: equal, not past
    EXPECT_EQ(boost.mState, Weapon::STATE_THROWN);
    run(boost, 1, 128);
    EXPECT_EQ(boost.mState, Weapon::STATE_ENDED);
    EXPECT_FALSE(boost.isDead());
    run(boost, 1, 128);
    EXPECT_TRUE(boost.isDead());
    EXPECT_EQ(kart(0).mAffectingWeapon, nullptr);
}

TEST_F(RocketBoostTest, RetriesWhileItsKartIsUnderAnotherPowerUp) {
    RocketBoost other(1, &kart(2), res);
    kart(1).mAffectingWeapon = &other;
    RocketBoost boost(2, &kart(1), res);
    run(boost, 5, 128);
    EXPECT_EQ(boost.mState, Weapon::STATE_START);
    EXPECT_FALSE(boosting(1));
    kart(1).mAffectingWeapon = nullptr;
    run(boost, 1, 128);
    EXPECT_EQ(boost.mState, Weapon::STATE_THROWN);
    EXPECT_TRUE(boosting(1));
    // A computer kart's boost is silent.
    EXPECT_EQ(played("rocketboost"), 0);
}

TEST_F(RocketBoostTest, AKartAlreadyBoostingKeepsItsBoost) {
    kart(0).mBehavior.beginBoost(4096, False, False);
    RocketBoost boost(1, &kart(0), res);
    run(boost, 1, 128);
    EXPECT_EQ(kart(0).mBehavior.mBoostDuration, 4096);
    EXPECT_EQ(boost.mState, Weapon::STATE_THROWN);
}

// What the manager does for a kart still naming a dead weapon.
TEST_F(RocketBoostTest, DiscardingItKillsItAndFreesTheKart) {
    RocketBoost boost(1, &kart(0), res);
    run(boost, 1, 128);
    boost.discardEffect(kart(0), nullptr);
    EXPECT_TRUE(boost.isDead());
    EXPECT_EQ(kart(0).mAffectingWeapon, nullptr);
}

}  // namespace
}  // namespace powerup_test
