// WeaponManager: set-up, ids, firing and the live weapons' frame.
#include "RacingEngine/Weapon/WeaponManager.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/RaceWeapons.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Weapon/Weapon.h"

// Null until a manager is installed. The forwarding object below does nothing while it is null.
WeaponManager* WeaponManager::ms_Singleton = nullptr;
fx32 WeaponManager::smSpecialChance = 0;
SArray<int32_t> WeaponManager::smWeaponTypes;
SArray<int32_t> WeaponManager::sm1stWeapon;
SArray<int32_t> WeaponManager::sm2ndWeapon;
SArray<int32_t> WeaponManager::sm3rdWeapon;
SArray<int32_t> WeaponManager::sm4thWeapon;
SArray<int32_t> WeaponManager::sm5thWeapon;
SArray<int32_t> WeaponManager::sm6thWeapon;

namespace {

// The race's weapons as the karts and the race scene reach them: the running
// race's manager (ms_Singleton), when there is one. Registered for the whole
// run by this file, which every program with a weapon manager links, so that
// a kart fires and the scene draws through whichever manager is current.
class CurrentManagerWeapons final : public RaceWeapons {
public:
    CurrentManagerWeapons() { Register(this); }
    ~CurrentManagerWeapons() override { Withdraw(this); }
    CurrentManagerWeapons(const CurrentManagerWeapons&) = delete;
    CurrentManagerWeapons& operator=(const CurrentManagerWeapons&) = delete;

    // Passing WEAPON_NONE makes addWeapon fire whatever type the kart holds, and nothing when it
    // holds none.
    void fireHeld(Car& kart, EWeaponUseType use) override {
        if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->addWeapon(&kart, use, WEAPON_NONE);
    }
    void render() override {
        if (WeaponManager::ms_Singleton != nullptr) WeaponManager::ms_Singleton->render();
    }
};

// Constructed as a static of this file, so it registers during static initialisation and withdraws
// when statics are destroyed.
CurrentManagerWeapons gCurrentManagerWeapons;

}  // namespace

WeaponManager::WeaponManager() { readChances(); }

WeaponManager::~WeaponManager() {
    for (Weapon*& w : mWeapons) {
        if (w == nullptr) continue;
        TRACE("Message: Weapon is not released!\n");
        delete w;
        w = nullptr;
    }
}

// Without a resource tree or its generatedata node, every table is left empty. The weapontype list
// is read as plain integers and the six placement tables as fx32 values.
void WeaponManager::oneTimeInit() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* data = srChild(srChild(root, "weapons"), "generatedata");
    smSpecialChance = srFx32(data, "specialchance");
    const auto fx32Array = [data](const char* name) {
        return data != nullptr ? data->getFx32Array(MemberName(name)) : SArray<int32_t>();
    };
    smWeaponTypes = data != nullptr ? data->getInt32Array(MemberName("weapontype")) : SArray<int32_t>();
    sm1stWeapon = fx32Array("p1stweapon");
    sm2ndWeapon = fx32Array("p2ndweapon");
    sm3rdWeapon = fx32Array("p3rdweapon");
    sm4thWeapon = fx32Array("p4thweapon");
    sm5thWeapon = fx32Array("p5thweapon");
    sm6thWeapon = fx32Array("p6thweapon");
}

// kAll lists 0 to 7, but createCommonData passes over 6 and 7, so this makes the six power-up
// resources. The karts' list then adds only what is still missing. Example: count 3 fills
// mCarTypes 0 to 2 from types and leaves 3 to 5 as WEAPON_NONE.
void WeaponManager::init(TextureManager* textureManager, const EWeaponType* types, int count) {
    static const EWeaponType kAll[8] = {EWeaponType(0), EWeaponType(1), EWeaponType(2), EWeaponType(3),
                                        EWeaponType(4), EWeaponType(5), EWeaponType(6), EWeaponType(7)};
    mFactory.createCommonData(kAll, 8, textureManager);
    mFactory.createCommonData(types, count, textureManager);
    for (int i = 0; i < kCarSlots; ++i) mCarTypes[i] = types != nullptr && i < count ? types[i] : WEAPON_NONE;
}

// Starting from 0 this gives 1, 2, ..., 249, then (249 + 1) % 250 gives 0.
int WeaponManager::generateWeaponID() {
    mLastId = (mLastId + 1) % 250;
    return mLastId;
}

void WeaponManager::assignWeapon(Car* kart, EWeaponType type) { kart->setWeapon(type); }

// Weapons made here use the texture manager given to setTextureManager, not the one passed to
// init. The type is recorded even when the factory returns null.
Weapon* WeaponManager::createWeapon(Car* kart, EWeaponType type, int id, EWeaponUseType use) {
    mLastType = type;
    return mFactory.createWeapon(kart, mTextureManager, type, id, use);
}

// The id is the kart's own mWeaponId, not one from generateWeaponID. With mCount at 49 or more the
// error is traced and mWeapons[48] is returned, so slot 49 is never filled. A null from the
// factory is still stored and counted.
Weapon* WeaponManager::addWeapon(Car* user, EWeaponUseType use, EWeaponType type) {
    if (!user->mHasWeapon && type == WEAPON_NONE) return nullptr;
    const EWeaponType held = user->mHasWeapon ? user->mWeaponType : WEAPON_NONE;
    if (mCount > kSlots - 2) {
        TRACE("ERROR: We got more weapon instance than we can!\n");
    } else {
        // A slot that reset emptied is free again.
        mWeapons[mCount] = createWeapon(user, type == WEAPON_NONE ? held : type, user->mWeaponId, use);
        ++mCount;
    }
    return mWeapons[mCount - 1];
}

// Effects on karts still under the dead weapon are discarded before the object is deleted. Filling
// the hole with the last live weapon keeps slots 0 to mCount-1 packed but changes their order.
// When i is the last slot, it is simply cleared.
void WeaponManager::removeWeapon(int i, const WeaponUpdateData& data) {
    Weapon* dead = mWeapons[i];
    for (int k = 0; k < data.mCarNum; ++k) {
        Car* kart = data.mCars[k];
        if (kart != nullptr && kart->mAffectingWeapon == dead) dead->discardEffect(*kart, nullptr);
    }
    delete dead;
    mWeapons[i] = mWeapons[mCount - 1];
    mWeapons[mCount - 1] = nullptr;
    --mCount;
}

// i is not advanced after a removal, because slot i now holds the former last weapon, which still
// needs this frame's update. Example: three weapons with slot 0 dead; slot 2 moves to 0, mCount
// becomes 2, and slot 0 is checked again.
void WeaponManager::update(fx32 dt, const WeaponUpdateData& data) {
    int i = 0;
    while (i < mCount) {
        Weapon* w = mWeapons[i];
        if (w != nullptr && w->isDead()) {
            removeWeapon(i, data);
            continue;
        }
        if (w != nullptr) w->update(dt, data);
        ++i;
    }
}

void WeaponManager::render() {
    for (int i = 0; i < mCount; ++i)
        if (mWeapons[i] != nullptr) mWeapons[i]->render();
}

// Each weapon is killed before it is deleted. mCount goes to 0, so the next addWeapon writes from
// slot 0.
void WeaponManager::reset() {
    for (int i = 0; i < mCount; ++i) {
        if (mWeapons[i] == nullptr) continue;
        mWeapons[i]->killWeapon();
        delete mWeapons[i];
        mWeapons[i] = nullptr;
    }
    mCount = 0;
}

Boolean WeaponManager::isCarHasCrate(const Car*, Weapon*&) const { return False; }
