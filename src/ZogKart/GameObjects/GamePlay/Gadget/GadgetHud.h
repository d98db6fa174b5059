// The race's heads-up display as the word games see it, beside what the
// race itself asks of it (RaceHud: the power-up roulette and the power-up
// event): the rainbow reward. The game's display implements it; the word
// games find it on the current race, so they never depend on the display.
#pragma once

class GadgetHud {
public:
    virtual ~GadgetHud() = default;
    // Starts the rainbow effect over the player's kart.
    virtual void showRainbow() = 0;

    // The current race scene's race display as a word-game display; null
    // without a scene, a race, a display, or when it is not one.
    static GadgetHud* current();
};
