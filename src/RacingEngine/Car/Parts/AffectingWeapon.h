// AffectingWeapon: the weapon acting on a kart, as the kart sees it. The kart
// keeps the one weapon whose effect it is under and, when it respawns, has
// that weapon drop its effect. The weapons live above the karts (Weapon
// derives from this), so the kart reaches them only through this interface.
#pragma once

class Car;

class AffectingWeapon {
public:
    virtual ~AffectingWeapon() = default;

    // The weapon's effect on kart ends (the kart respawns or the weapon dies).
    virtual void discardEffect(Car& kart, void* data) = 0;
};
