// An oil slick fired through the race's weapon manager on the scenario
// kit's ring, in the race's own frames: the collision processor tests it
// against the karts of its sub-space; a kart driving over it before it is
// armed passes, one driving over it afterwards spins, and the manager
// deletes the used slick.
#include <gtest/gtest.h>

#include <memory>

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/PowerUp/OilSlick.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/TestSupport.h"

namespace ring_race_slick_test {

constexpr fx32 kOne = objkit::kOne;
constexpr fx32 kDt = 128;

class RingRaceSlickTest : public ::testing::Test {
protected:
    void SetUp() override {
        race = std::make_unique<objkit::RingRace>(ring);
        race->ready();
        for (int k = 0; k < 6; ++k) race->kart(k).mSphere.mRadius = kOne / 2;
        PowerUps::Register();
        WeaponManager::ms_Singleton = new WeaponManager();
    }
    void TearDown() override {
        delete WeaponManager::ms_Singleton;
        WeaponManager::ms_Singleton = nullptr;
        PowerUps::Withdraw();
        race.reset();
    }
    // One frame: each kart starts from where it stood, as the behaviour's
    // own step would.
    void frame() {
        for (int k = 0; k < 6; ++k) race->kart(k).mBehavior.mPrevPosition = race->kart(k).mBehavior.mPosition;
        race->frame(kDt);
    }
    bool spinning(int k) { return race->kart(k).mBehavior.mPendingState == VORCarBehavior::BS_SPINONGROUND; }

    objkit::Ring ring;
    std::unique_ptr<objkit::RingRace> race;
};

TEST_F(RingRaceSlickTest, KartsPassBeforeItIsArmedAndTheNextOneSpins) {
    // Kart 0 stands in the middle of section 4 and drops the slick there;
    // the others wait out of the way, kart 1 behind it on the same line.
    for (int k = 2; k < 6; ++k) race->placeKart(k, 8 + k / 2, 5.0, 0.0, 0);
    race->placeKart(0, 4, 5.0, 0.0, 0);
    race->placeKart(1, 3, 1.0, 0.0, 0);
    frame();
    Weapon* weapon = WeaponManager::ms_Singleton->addWeapon(&race->kart(0), WEAPON_USE_FIRE, WEAPON_OIL_SLICK);
    ASSERT_NE(dynamic_cast<OilSlick*>(weapon), nullptr);
    auto* slick = static_cast<OilSlick*>(weapon);
    EXPECT_EQ(slick->getTrackSectionIndex(), 4);
    // The dropper drives off; kart 1 drives over the slick 1.4 s later.
    race->kart(0).mSpeed = 10;
    race->kart(1).mSpeed = 10;
    for (int i = 0; i < 95; ++i) frame();
    EXPECT_EQ(slick->mState, OilSlick::STATE_ARMING);
    EXPECT_GT(race->kart(1).getTrackSectionIndex(), 4) << "kart 1 went over it";
    EXPECT_FALSE(spinning(1));
    frame();
    EXPECT_EQ(slick->mState, OilSlick::STATE_ARMED) << "armed in update 96";
    // Kart 2 now drives over it and spins; the manager then deletes it.
    race->placeKart(2, 3, 5.0, 0.0, 10);
    int frames = 0;
    while (!spinning(2) && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_TRUE(spinning(2));
    EXPECT_EQ(race->kart(2).mBehavior.mSpinCount, 8);
    EXPECT_EQ(WeaponManager::ms_Singleton->getWeaponCount(), 1);
    frame();
    EXPECT_EQ(WeaponManager::ms_Singleton->getWeaponCount(), 0);
    EXPECT_FALSE(spinning(1));
}

}  // namespace ring_race_slick_test
