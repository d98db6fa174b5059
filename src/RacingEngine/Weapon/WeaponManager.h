// WeaponManager: where fired power-ups live during a race. One instance per
// race (ms_Singleton). A kart fires the power-up it holds through addWeapon;
// the weapon is made by the weapon kinds' factory (none are made yet: the
// slot then holds null and still counts, as a failed creation does).
#pragma once
#include "RacingEngine/Weapon/WeaponType.h"

class Car;
class Weapon;

class WeaponManager {
public:
    static constexpr int kSlots = 50;

    WeaponManager() = default;
    // Deletes the weapons still in their slots.
    ~WeaponManager();
    WeaponManager(const WeaponManager&) = delete;
    WeaponManager& operator=(const WeaponManager&) = delete;

    // Fires a power-up of user: the held one when type is 9. Null, creating
    // nothing, when the user holds none and type is 9; with 49 live weapons
    // the newest live one is returned and nothing is created.
    Weapon* addWeapon(Car* user, EWeaponUseType use, EWeaponType type);
    int getWeaponCount() const { return mCount; }
    // The type of the last weapon asked for, 9 before any.
    EWeaponType getLastRequestedType() const { return mLastType; }

    static WeaponManager* ms_Singleton;

private:
    Weapon* createWeapon(Car* owner, EWeaponType type, int id, EWeaponUseType use);

    Weapon* mWeapons[kSlots] = {};
    int mCount = 0;
    EWeaponType mLastType = WEAPON_NONE;
};
