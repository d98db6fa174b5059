// WeaponManager: where fired power-ups live during a race. One instance per
// race (ms_Singleton). A kart fires the power-up it holds through addWeapon;
// the weapon is made by the weapon kinds' factory (none are made yet: the
// slot then holds null and still counts, as a failed creation does).
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/Weapon/WeaponType.h"

class Car;
class TextureManager;
class Weapon;

// What the weapons of a frame see: the race's karts and the player's kart.
struct WeaponUpdateData {
    Car** mCars;
    int mCarNum;
    Car* mPlayerCar;
};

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

    // Race set-up: the shared resources of the weapon kinds (none yet), the
    // texture manager and the weapon type of each kart in array order.
    static void oneTimeInit() {}
    void setTextureManager(TextureManager* textureManager) { mTextureManager = textureManager; }
    void init(TextureManager* textureManager, const EWeaponType* types, int count);
    // Kills and deletes every live weapon.
    void reset();
    // The frame step of the live weapons; the kinds that move come with
    // the weapons themselves.
    void update(fx32, const WeaponUpdateData&) {}
    EWeaponType getCarWeaponType(int i) const { return i >= 0 && i < kCarSlots ? mCarTypes[i] : WEAPON_NONE; }
    // The type of the last weapon asked for, 9 before any.
    EWeaponType getLastRequestedType() const { return mLastType; }

    static WeaponManager* ms_Singleton;

private:
    Weapon* createWeapon(Car* owner, EWeaponType type, int id, EWeaponUseType use);

    static constexpr int kCarSlots = 6;
    Weapon* mWeapons[kSlots] = {};
    TextureManager* mTextureManager = nullptr;
    EWeaponType mCarTypes[kCarSlots] = {WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE};
    int mCount = 0;
    EWeaponType mLastType = WEAPON_NONE;
};
