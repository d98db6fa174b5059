// The race's heads-up display as the word games see it: the power-up
// roulette, the power-up event and the rainbow reward. The game's display
// implements it; the word games reach it through their race
// (GadgetRace::getGadgetHud), so they never depend on the display.
#pragma once
#include "RacingEngine/GamePlay/RaceMode/RaceHud.h"

class GadgetHud {
public:
    virtual ~GadgetHud() = default;
    // Starts the power-up roulette for the player's kart.
    virtual void showPowerUp(EWeaponType type) = 0;
    // A power-up event; WEAPON_NONE when the kart got nothing.
    virtual void OnPowerupAcquired(PowerupAcquiredEventArgs& args) = 0;
    // Starts the rainbow effect over the player's kart.
    virtual void showRainbow() = 0;
};
