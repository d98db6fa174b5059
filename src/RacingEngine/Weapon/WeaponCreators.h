// WeaponCreators: how the weapon factory makes each power-up. The power-ups
// live in the game above the racing engine, which registers one creator per
// weapon type (0 to 5) at start-up and withdraws it at tear-down. A type
// without a creator makes no resource and no weapon.
#pragma once
#include "RacingEngine/GamePlay/WeaponType.h"

class Car;
class Weapon;
class WeaponCommonRes;

struct WeaponCreator {
    // A new, not yet initialised shared resource of the type.
    WeaponCommonRes* (*createResource)();
    // A new weapon of the type with its id, user and the type's resource.
    Weapon* (*createWeapon)(int id, Car* owner, WeaponCommonRes& resource);
};

namespace WeaponCreators {

// Registers creator for type (a type outside 0 to 5 is ignored; null
// withdraws). Withdrawing a creator that is not the registered one changes
// nothing.
void Register(EWeaponType type, const WeaponCreator* creator);
void Withdraw(EWeaponType type, const WeaponCreator* creator);
// The creator of type, or null.
const WeaponCreator* Get(EWeaponType type);

}  // namespace WeaponCreators
