// WeaponManager: firing.
#include "RacingEngine/Weapon/WeaponManager.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Weapon/Weapon.h"

WeaponManager* WeaponManager::ms_Singleton = nullptr;

WeaponManager::~WeaponManager() {
    for (Weapon*& w : mWeapons) {
        if (w == nullptr) continue;
        TRACE("Message: Weapon is not released!\n");
        delete w;
        w = nullptr;
    }
}

Weapon* WeaponManager::createWeapon(Car*, EWeaponType type, int, EWeaponUseType) {
    mLastType = type;
    return nullptr;
}

Weapon* WeaponManager::addWeapon(Car* user, EWeaponUseType use, EWeaponType type) {
    if (!user->mHasWeapon && type == WEAPON_NONE) return nullptr;
    EWeaponType held = user->mHasWeapon ? user->mWeaponType : WEAPON_NONE;
    if (mCount > kSlots - 2) {
        TRACE("ERROR: We got more weapon instance than we can!\n");
    } else {
        mWeapons[mCount] = createWeapon(user, type == WEAPON_NONE ? held : type, user->mWeaponId, use);
        ++mCount;
    }
    return mWeapons[mCount - 1];
}

void WeaponManager::init(TextureManager* textureManager, const EWeaponType* types, int count) {
    mTextureManager = textureManager;
    for (int i = 0; i < kCarSlots; ++i) mCarTypes[i] = i < count ? types[i] : WEAPON_NONE;
}

void WeaponManager::reset() {
    for (int i = 0; i < mCount; ++i) {
        if (mWeapons[i] == nullptr) continue;
        mWeapons[i]->killWeapon();
        delete mWeapons[i];
        mWeapons[i] = nullptr;
    }
    mCount = 0;
}
