// The power-ups' creators by type.
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"

#include "RacingEngine/Weapon/WeaponCreators.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"
#include "ZogKart/GameObjects/PowerUp/OilSlick.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpLooks.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"

namespace PowerUps {

namespace {

template <class R>
WeaponCommonRes* makeResource() {
    return new R();
}

template <class T, class R>
Weapon* makeWeapon(int id, Car* owner, WeaponCommonRes& resource) {
    return new T(id, owner, static_cast<R&>(resource));
}

template <class T, class R>
constexpr WeaponCreator creator() {
    return {&makeResource<R>, &makeWeapon<T, R>};
}

// In type order 0 to 5.
const WeaponCreator kCreators[] = {
    creator<RocketBoost, RocketBoostResource>(),   creator<LifeRing, LifeRingResource>(),
    creator<OilSlick, OilSlickResource>(),         creator<Scepter, ScepterResource>(),
    creator<BubbleShield, BubbleShieldResource>(), creator<AnchorDrag, AnchorDragResource>(),
};

// A single looks object with static lifetime, so the registered pointer stays valid.
PowerUpLooks gLooks;

}  // namespace

void Register() {
    for (int type = 0; type < 6; ++type) WeaponCreators::Register(EWeaponType(type), &kCreators[type]);
    CarPowerUpLooks::registerLooks(&gLooks);
}

void Withdraw() {
    for (int type = 0; type < 6; ++type) WeaponCreators::Withdraw(EWeaponType(type), &kCreators[type]);
    // The looks registration is cleared only while ours is the current one, so looks registered by
    // someone else stay in place.
    if (CarPowerUpLooks::get() == &gLooks) CarPowerUpLooks::registerLooks(nullptr);
}

}  // namespace PowerUps
