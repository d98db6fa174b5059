// The six power-ups come from the racing engine's weapon factory once the
// game registered their creators, each with its type, its class as a
// collide object where it is one and a resource of its own type, and no
// longer after the game withdrew them.
#include <memory>
#include <string>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Weapon/WeaponFactory.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShieldRenderer.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "ZogKart/GameObjects/PowerUp/LightningHit.h"
#include "ZogKart/GameObjects/PowerUp/OilSlick.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "tests/Support/TestSupport.h"

namespace {

class PowerUpsTest : public ::testing::Test {
protected:
    void TearDown() override { PowerUps::Withdraw(); }
    std::unique_ptr<Weapon> make(EWeaponType type, int id) {
        return std::unique_ptr<Weapon>(factory.createWeapon(nullptr, &textures, type, id, WEAPON_USE_FIRE));
    }

    TextureManager textures;
    WeaponFactory factory;
};

TEST_F(PowerUpsTest, EachTypeMakesItsPowerUpWithItsOwnResource) {
    PowerUps::Register();
    struct Case {
        EWeaponType type;
        int classId;  // 0: not a collide object
        bool projectile;
    } cases[] = {{WEAPON_ROCKET_BOOST, 0, false}, {WEAPON_LIFE_RING, 46, true},     {WEAPON_OIL_SLICK, 47, false},
                 {WEAPON_SCEPTER, 0, false},      {WEAPON_BUBBLE_SHIELD, 0, false}, {WEAPON_ANCHOR_DRAG, 48, true}};
    for (const Case& c : cases) {
        std::unique_ptr<Weapon> weapon = make(c.type, 10 + c.type);
        ASSERT_NE(weapon, nullptr) << c.type;
        EXPECT_EQ(weapon->getType(), c.type);
        EXPECT_EQ(weapon->mId, 10 + c.type);
        const auto* collider = dynamic_cast<const CollideObject*>(weapon.get());
        EXPECT_EQ(collider != nullptr ? int(collider->getClass()) : 0, c.classId) << c.type;
        WeaponCommonRes* resource = factory.getResource(c.type);
        ASSERT_NE(resource, nullptr) << c.type;
        EXPECT_EQ(dynamic_cast<ProjectileResource*>(resource) != nullptr, c.projectile) << c.type;
    }
    EXPECT_NE(dynamic_cast<RocketBoost*>(make(WEAPON_ROCKET_BOOST, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<Scepter*>(make(WEAPON_SCEPTER, 2).get()), nullptr);
    EXPECT_NE(dynamic_cast<BubbleShield*>(make(WEAPON_BUBBLE_SHIELD, 3).get()), nullptr);
    EXPECT_NE(dynamic_cast<OilSlick*>(make(WEAPON_OIL_SLICK, 4).get()), nullptr);
    // The two projectile types share a resource class, not a resource.
    EXPECT_NE(factory.getResource(WEAPON_LIFE_RING), factory.getResource(WEAPON_ANCHOR_DRAG));
    std::unique_ptr<Weapon> made = make(WEAPON_LIFE_RING, 5);
    auto* ring = dynamic_cast<LifeRing*>(made.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(static_cast<WeaponCommonRes*>(&ring->mRes), factory.getResource(WEAPON_LIFE_RING));
}

TEST_F(PowerUpsTest, WithdrawnPowerUpsAreNoLongerMade) {
    PowerUps::Register();
    PowerUps::Withdraw();
    std::unique_ptr<Weapon> weapon;
    const std::string out = qzk_test::captureStdout([&] { weapon = make(WEAPON_SCEPTER, 1); });
    EXPECT_EQ(weapon, nullptr);
    EXPECT_NE(out.find("ERROR: this weapon type is not implemented"), std::string::npos);
}

}  // namespace

namespace {

// While the power-ups are registered, the kart renderer's looks are theirs:
// the bubble and the lightning hit on the kart it is made for.
TEST(PowerUpLooksTest, RegisteredTheyMakeTheShieldAndStrikeLooks) {
    EXPECT_EQ(CarPowerUpLooks::get(), nullptr);
    PowerUps::Register();
    CarPowerUpLooks* looks = CarPowerUpLooks::get();
    ASSERT_NE(looks, nullptr);
    Car kart;
    kart.mPosition = Vector3Fx(4096, 0, -4096);
    std::unique_ptr<CarEffectLook> bubble(looks->createBubbleShield(&kart, nullptr));
    std::unique_ptr<CarEffectLook> strike(looks->createLightningHit(&kart, nullptr));
    ASSERT_NE(dynamic_cast<BubbleShieldRenderer*>(bubble.get()), nullptr);
    auto* hit = dynamic_cast<LightningHit*>(strike.get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetPosition().x, 4096);
    EXPECT_EQ(hit->GetPosition().z, -4096);
    PowerUps::Withdraw();
    EXPECT_EQ(CarPowerUpLooks::get(), nullptr);
}

}  // namespace
