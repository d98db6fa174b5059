// Weapon: the base's death.
#include "RacingEngine/Weapon/Weapon.h"

#include "RacingEngine/Car/Car.h"

void Weapon::killWeapon() {
    if (mAffectedCar != nullptr) mAffectedCar->safeSetCurrentAffectedWeaponNull(this);
    mDead = True;
}
