// The race's heads-up display as the word games see it: the power-up
// roulette, the power-up event, the rainbow reward and the jellyfish
// race's effects (the last ones do nothing on displays without them). The game's display
// implements it; the word games reach it through their race
// (GadgetRace::getGadgetHud), so they never depend on the display.
#pragma once
#include <string>

#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Race/RaceHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/JellyFishGadgetAnswer.h"

class GadgetHud {
public:
    virtual ~GadgetHud() = default;
    // Starts the power-up roulette for the player's kart.
    virtual void showPowerUp(EWeaponType type) = 0;
    // A power-up event; WEAPON_NONE when the kart got nothing.
    virtual void OnPowerupAcquired(PowerupAcquiredEventArgs& args) = 0;
    // Starts the rainbow effect over the player's kart.
    virtual void showRainbow() = 0;
    // The caught jellyfish's answer shown at a screen point, and its end.
    virtual void startJellyFishCatchEffect(const std::string&, ANSWER_TYPE /*answerType*/, const Vector2Fx&) {}
    virtual void disableJellyFishCatchEffect() {}
    // A kept answer's effect: kind 1 right (from the jellyfish's screen
    // point), 0 wrong.
    virtual void startJellyFishAnsweringEffect(int /*kind*/, const Vector2Fx&) {}
    // The kart's icon flashes on the standings.
    virtual void flashPlayerIcon(int /*kartIndex*/) {}
};
