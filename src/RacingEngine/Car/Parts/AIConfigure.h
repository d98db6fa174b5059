// AIConfigure: the computer opponents' tuning from the resource tree's "ai"
// node: the chance of taking a short cut, the lead over the player's kart
// each forecast rank is meant to keep by completed laps, and per rank the
// slow-down delay and coefficient and the shortfall that asks for a
// catch-up boost. One instance, made and loaded on first use and released
// with the race; the next race loads it again.
#pragma once
#include "General/Math/FxTypes.h"

class AIConfigure {
public:
    static constexpr int kRanks = 5;
    static constexpr int kLapColumns = 3;

    // The instance, made and loaded when there is none.
    static AIConfigure* getInstance();
    // Deletes the instance; the next getInstance loads anew.
    static void release();
    static bool exists() { return sInstance != nullptr; }
    void clean() {}

    // Reads the "ai" node. A missing number or array reads as 0 (every
    // entry); an array shorter than its table ("expecteddistance" under 15
    // entries, the others under 5) stops at the array's index check.
    void load();
    // The lead row rank (0..5 asserted) keeps after laps completed laps,
    // laps clamped to 0..2.
    fx32 getExpectedDistance(int rank, int laps) const;

    fx32 mShortcutPercent = 0;
    fx32 mExpectedDistance[kRanks][kLapColumns] = {};
    fx32 mTimeToSlowDown[kRanks] = {};
    fx32 mBoostThreshold[kRanks] = {};
    fx32 mSpeedCoefficientAhead[kRanks] = {};

private:
    static AIConfigure* sInstance;
};
