// WeaponManager: where power-ups come from and where fired weapons live
// during a race. It hands out weapon types from a shuffled bag of 100
// entries whose mix comes from the configuration, hands out weapon ids,
// creates a weapon through its factory when a kart fires the power-up it
// holds, and updates, draws, kills and deletes the live weapons. One
// instance per race (ms_Singleton).
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/WeaponType.h"
#include "RacingEngine/Weapon/WeaponFactory.h"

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
    // Entries of the bag; each chance is a number of them.
    static constexpr int kBagSize = 100;
    static constexpr int kChanceNum = 5;
    // The chances at program start (LifeRing, OilSlick, BubbleShield,
    // Scepter, AnchorDrag); RocketBoost fills the rest of the bag.
    static constexpr int kStartChance = 15;

    // Reads the chances of "Module.PowerUp".
    WeaponManager();
    // Reports and deletes the weapons still in their slots.
    ~WeaponManager();
    WeaponManager(const WeaponManager&) = delete;
    WeaponManager& operator=(const WeaponManager&) = delete;

    // The "weapons" > "generatedata" tables of the resource tree.
    static void oneTimeInit();
    void setTextureManager(TextureManager* textureManager) { mTextureManager = textureManager; }
    // The six shared resources, then those of the karts' own types.
    void init(TextureManager* textureManager, const EWeaponType* types, int count);

    // The next weapon id: 1, 2, ..., 249, 0, 1, ...
    int generateWeaponID();
    // The next type of the bag for kart. A computer kart meeting a Scepter
    // gets another type and leaves the Scepter for the next draw.
    EWeaponType generateWeapon(Car* kart);
    // The kart now holds type (9: none).
    void assignWeapon(Car* kart, EWeaponType type);
    // Fires a power-up of user: the held one when type is 9. Null, creating
    // nothing, when the user holds none and type is 9; with 49 live weapons
    // the newest live one is returned and nothing is created.
    Weapon* addWeapon(Car* user, EWeaponUseType use, EWeaponType type);
    Weapon* createWeapon(Car* kart, EWeaponType type, int id, EWeaponUseType use);

    // Updates the live weapons once each; dead ones are taken off their
    // karts, deleted and replaced by the last live one.
    void update(fx32 dt, const WeaponUpdateData& data);
    // Draws every live weapon, dead or not, in slot order.
    void render();
    // Kills and deletes every live weapon.
    void reset();
    // No weapon of this game is a crate.
    Boolean isCarHasCrate(const Car* kart, Weapon*& weapon) const;

    int getWeaponCount() const { return mCount; }
    Weapon* getWeapon(int slot) const { return slot >= 0 && slot < kSlots ? mWeapons[slot] : nullptr; }
    const WeaponFactory& getFactory() const { return mFactory; }
    EWeaponType getCarWeaponType(int i) const { return i >= 0 && i < kCarSlots ? mCarTypes[i] : WEAPON_NONE; }
    // The type of the last weapon asked for, 9 before any.
    EWeaponType getLastRequestedType() const { return mLastType; }

    // Refills the bag at the next draw and copies the chances again, as at
    // program start.
    static void resetBag();

    static WeaponManager* ms_Singleton;
    static fx32 smSpecialChance;
    static SArray<int32_t> smWeaponTypes;
    static SArray<int32_t> sm1stWeapon;
    static SArray<int32_t> sm2ndWeapon;
    static SArray<int32_t> sm3rdWeapon;
    static SArray<int32_t> sm4thWeapon;
    static SArray<int32_t> sm5thWeapon;
    static SArray<int32_t> sm6thWeapon;
    // LifeRing, OilSlick, BubbleShield, Scepter, AnchorDrag: entries of
    // each in the bag; kept for the life of the program.
    static int _PowerUpPossibility[kChanceNum];

private:
    static constexpr int kCarSlots = 6;

    // The five chances from the configuration, each within 0 to 100; a sum
    // above 100 is reported and the start values are kept.
    static void readChances();
    // Deletes the dead weapon of slot i and moves the last live one there.
    void removeWeapon(int i, const WeaponUpdateData& data);

    Weapon* mWeapons[kSlots] = {};
    int mCount = 0;
    int mLastId = 0;
    TextureManager* mTextureManager = nullptr;
    WeaponFactory mFactory;
    EWeaponType mCarTypes[kCarSlots] = {WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE, WEAPON_NONE};
    EWeaponType mLastType = WEAPON_NONE;
};
