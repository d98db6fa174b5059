// Weapon: one use of a power-up, from the moment a kart fires it until it
// marks itself dead and the weapon manager deletes it: who used it, which
// kart it acts on, its kind and id. The six power-ups derive from it.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Weapon/WeaponType.h"

class Car;

class Weapon {
public:
    Weapon(int id, Car* owner) : mOwner(owner), mId(id) {}
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Takes the weapon's effect off kart (a respawn or the weapon's death).
    virtual void discardEffect(Car* kart, void* data);
    virtual void killWeapon() { mDead = True; }

    EWeaponType getType() const { return mType; }
    Boolean isDead() const { return mDead; }

    Car* mOwner;
    Car* mAffectedCar = nullptr;
    Boolean mDead = False;
    EWeaponType mType = WEAPON_NONE;
    int32_t mId;
};
