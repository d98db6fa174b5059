// BubbleShield: the bubble-shield power-up (type 4) and its type's
// shared resource.
#pragma once
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class BubbleShieldResource : public WeaponCommonRes {};

class BubbleShield : public Weapon {
public:
    BubbleShield(int id, Car* owner, BubbleShieldResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_BUBBLE_SHIELD;
    }

    BubbleShieldResource& mRes;
};
