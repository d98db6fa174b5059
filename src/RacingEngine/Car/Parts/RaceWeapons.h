// RaceWeapons: the race's weapons as the karts and the race scene reach them:
// a kart fires the power-up it holds, the scene draws the live weapons. The
// weapons live in a module above the karts and the race
// (RacingEngine/Weapon), which registers its implementation when the program
// loads it, so that it is there wherever a weapon manager can exist; with
// none registered nothing is fired or drawn.
#pragma once
#include "RacingEngine/GamePlay/WeaponType.h"

class Car;

class RaceWeapons {
public:
    virtual ~RaceWeapons() = default;

    // Fires the power-up kart holds, the way use says.
    virtual void fireHeld(Car& kart, EWeaponUseType use) = 0;
    // Draws the live weapons.
    virtual void render() = 0;

    // The registered weapons, or null.
    static RaceWeapons* get();
    // Registers weapons (null withdraws); withdrawing weapons that are not
    // the registered ones changes nothing.
    static void Register(RaceWeapons* weapons);
    static void Withdraw(RaceWeapons* weapons);
};
