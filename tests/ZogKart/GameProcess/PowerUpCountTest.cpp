// The game's side of a power-up use: each weapon the player's kart fires
// adds one to the profile's power-up count; the 20th issues the "20 times
// Power-up used" badge once; without a profile nothing is counted.
#include <gtest/gtest.h>

#include <string>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/GameKartServices.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace {

// Registers the kart services before every test and withdraws them before the base tear-down, in
// the reverse order of SetUp.
class PowerUpCountTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        newProfile();
        KartGameServices::Register(&services);
    }
    void TearDown() override {
        KartGameServices::Withdraw(&services);
        ProfileEnv::TearDown();
    }
    // Fires one weapon from a kart of type; what it printed.
    std::string fire(Car::EType type) {
        Car kart;
        kart.mType = type;
        return qzk_test::captureStdout([&] { Weapon w(1, &kart); });
    }
    int32_t used() { return rec<PlayerStatistic>().value<int32_t>(PlayerStatistic::POWERUP_USED); }

    GameKartServices services;
};

TEST_F(PowerUpCountTest, TheTwentiethUseIssuesTheBadgeOnce) {
    BadgeRecord& badges = rec<BadgeRecord>();
    // The first nineteen uses print nothing.
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(fire(Car::TYPE_PLAYER), "") << i;
    EXPECT_EQ(used(), 19);
    EXPECT_FALSE(badges.isBadgeIssued(BADGE_POWERUP_USED20));
    // rfind with position 0 returning 0 tests that the output starts with the badge message.
    EXPECT_EQ(fire(Car::TYPE_PLAYER).rfind("You earned achievement: Power Collector!\n", 0), 0u);
    EXPECT_EQ(used(), 20);
    EXPECT_TRUE(badges.isBadgeIssued(BADGE_POWERUP_USED20));
    EXPECT_EQ(log.achievements(), std::vector<uint16_t>{28});  // reported as achievement 27
    EXPECT_EQ(fire(Car::TYPE_PLAYER), "");
    EXPECT_EQ(used(), 21) << "later uses still count";
    EXPECT_EQ(log.achievements().size(), 1u);
}

TEST_F(PowerUpCountTest, ComputerKartsNeverCount) {
    for (Car::EType type : {Car::TYPE_REMOTE, Car::TYPE_CPU, Car::TYPE_REMOTE_CPU})
        for (int i = 0; i < 25; ++i) fire(type);
    EXPECT_EQ(used(), 0);
    EXPECT_FALSE(rec<BadgeRecord>().isBadgeIssued(BADGE_POWERUP_USED20));
}

// The badge check runs at a use, not when the count changes. A count already at 40 issues the
// missing badge on the next use, which makes 41.
TEST_F(PowerUpCountTest, ACountAlreadyPastTwentyIssuesTheMissingBadgeAtTheNextUse) {
    rec<PlayerStatistic>().value<int32_t>(PlayerStatistic::POWERUP_USED) = 40;
    EXPECT_EQ(fire(Car::TYPE_PLAYER).rfind("You earned achievement: Power Collector!\n", 0), 0u);
    EXPECT_EQ(used(), 41);
    EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_POWERUP_USED20));
}

// The pointer is put back before the checks below read the counts.
TEST_F(PowerUpCountTest, WithoutAProfileNothingIsCountedOrIssued) {
    GetGameServices().playerProfile = nullptr;
    for (int i = 0; i < 25; ++i) EXPECT_EQ(fire(Car::TYPE_PLAYER), "");
    GetGameServices().playerProfile = profile.get();
    EXPECT_EQ(used(), 0);
    EXPECT_FALSE(rec<BadgeRecord>().isBadgeIssued(BADGE_POWERUP_USED20));
}

}  // namespace
