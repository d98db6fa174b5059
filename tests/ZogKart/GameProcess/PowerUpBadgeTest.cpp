// The power-ups' side of the profile and the kart services: the local
// player's first rocket boost, bubble shield and scepter each issue their
// badge once; computer karts issue none; the kart services answer with the
// configured shield and anchor times.
#include <gtest/gtest.h>

#include <memory>

#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "ZogKart/GameProcess/GameKartServices.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace {

class PowerUpBadgeTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        newProfile();
    }
    // Fires one of each from a kart of type.
    void fireAll(Car::EType type) {
        Car kart;
        kart.mType = type;
        qzk_test::captureStdout([&] {
            RocketBoost boost(1, &kart, boostRes);
            BubbleShield shield(2, &kart, shieldRes);
            Scepter scepter(3, &kart, scepterRes);
        });
    }
    RocketBoostResource boostRes;
    BubbleShieldResource shieldRes;
    ScepterResource scepterRes;
};

TEST_F(PowerUpBadgeTest, ThePlayersFirstUseOfEachIssuesItsBadgeOnce) {
    BadgeRecord& badges = rec<BadgeRecord>();
    fireAll(Car::TYPE_CPU);
    for (BadgeID id : {BADGE_USED_ROCKET_BOOST, BADGE_USED_BUBBLE_SHIELD, BADGE_USED_SCEPTER})
        EXPECT_FALSE(badges.isBadgeIssued(id)) << id;
    fireAll(Car::TYPE_PLAYER);
    EXPECT_EQ(badges.issueOrder(BADGE_USED_ROCKET_BOOST), 0);
    EXPECT_EQ(badges.issueOrder(BADGE_USED_BUBBLE_SHIELD), 1);
    EXPECT_EQ(badges.issueOrder(BADGE_USED_SCEPTER), 2);
    const size_t logged = log.achievements().size();
    fireAll(Car::TYPE_PLAYER);
    EXPECT_EQ(badges.issuedCount(), 3);
    EXPECT_EQ(log.achievements().size(), logged);
}

TEST_F(PowerUpBadgeTest, TheKartServicesAnswerWithTheConfiguredTimes) {
    GameKartServices services;
    BubbleShield::BubbleShieldDuration = 24576;
    AnchorDrag::AnchorDragDuration = 18432;
    AnchorDrag::AnchorDragEffect = 1024;
    EXPECT_EQ(services.getBubbleShieldDuration(), 24576);
    EXPECT_EQ(services.getAnchorDragDuration(), 18432);
    EXPECT_EQ(services.getAnchorDragEffect(), 1024);
    BubbleShield::BubbleShieldDuration = BubbleShield::kDefaultDuration;
    AnchorDrag::AnchorDragDuration = AnchorDrag::kDefaultDuration;
    AnchorDrag::AnchorDragEffect = AnchorDrag::kDefaultEffect;
}

}  // namespace
