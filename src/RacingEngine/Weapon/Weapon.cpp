// Weapon: the base's effect release.
#include "RacingEngine/Weapon/Weapon.h"

#include "RacingEngine/Car/Car.h"

void Weapon::discardEffect(Car* kart, void*) {
    if (kart != nullptr) kart->safeSetCurrentAffectedWeaponNull(this);
}
