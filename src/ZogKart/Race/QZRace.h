// QZRace: the base of the game's race modes over the racing engine's
// multi-player race. So far it carries the race's type; the word games,
// announcer comments and end-of-race records come with the race modes.
#pragma once
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"

// The race mode's type.
enum RaceType : int {
    RT_TARGET_WORD = 1,
    RT_JELLYFISH = 2,
    RT_WORD_BUILDER = 3,
    RT_TUTORIAL = 4,
};

class QZRace : public MultiPlayerRace {
public:
    explicit QZRace(RaceType type) : mRaceType(type) {}

    RaceType getRaceType() const { return mRaceType; }
    // A restarted race shows its heads-up display again, which the pause
    // menu hid and did not get to show (its restart does not return).
    void reset() override { mHudHidden = 0; }

private:
    RaceType mRaceType;
};
