// Scepter: the scepter power-up (type 3) and its type's shared
// resource.
#pragma once
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class ScepterResource : public WeaponCommonRes {};

class Scepter : public Weapon {
public:
    Scepter(int id, Car* owner, ScepterResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_SCEPTER;
    }

    ScepterResource& mRes;
};
