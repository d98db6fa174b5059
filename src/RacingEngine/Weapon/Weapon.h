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

    // The effect on a kart; nothing in the base.
    virtual void applyEffect(Car&, void*) {}
    virtual void discardEffect(Car&, void*) {}
    // The affected kart forgets the weapon if it is the one acting on it;
    // then the weapon is dead.
    virtual void killWeapon();

    EWeaponType getType() const { return mType; }
    Boolean isDead() const { return mDead; }

    Car* mOwner;
    Car* mAffectedCar = nullptr;
    Boolean mDead = False;
    EWeaponType mType = WEAPON_NONE;
    int32_t mId;
};
