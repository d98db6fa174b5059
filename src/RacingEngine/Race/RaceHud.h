// RaceHud: the race's heads-up display as the race sees it. The game's HUD
// manager implements it; the race mode creates it, the race updates and
// draws it and un-initialises it before deleting it.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/WeaponType.h"

// A power-up event of the display; WEAPON_NONE when the kart got nothing.
struct PowerupAcquiredEventArgs {
    EWeaponType mWeaponType = WEAPON_NONE;
};

class RaceHud {
public:
    virtual ~RaceHud() = default;
    virtual void unInit() = 0;
    virtual void update(fx32 dt) = 0;
    virtual void render() = 0;
    // Starts the power-up roulette for the player's kart.
    virtual void showPowerUp(EWeaponType type) = 0;
    virtual void OnPowerupAcquired(PowerupAcquiredEventArgs& args) = 0;
    // A restarted race: the display back to its start. Nothing by default.
    virtual void reset() {}
    // Shows or hides the button hint of that kind (3 the direction pad);
    // hiding kind -1 hides whichever shows. Nothing by default.
    virtual void showTutorialButton(int) {}
    virtual void hideTutorialButton(int) {}
};
