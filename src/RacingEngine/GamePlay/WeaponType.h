// The power-up kinds a kart can hold and fire, and how a power-up was fired.
#pragma once
#include <cstdint>

enum EWeaponType : int32_t {
    WEAPON_ROCKET_BOOST = 0,
    WEAPON_LIFE_RING = 1,
    WEAPON_OIL_SLICK = 2,
    WEAPON_SCEPTER = 3,
    WEAPON_BUBBLE_SHIELD = 4,
    WEAPON_ANCHOR_DRAG = 5,
    WEAPON_NONE = 9,
};

// Both firing paths (player button, AI decision) pass 2; nothing reads it.
enum EWeaponUseType : int32_t { WEAPON_USE_FIRE = 2 };
