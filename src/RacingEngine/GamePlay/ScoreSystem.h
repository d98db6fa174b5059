// ScoreSystem: the score tables loaded from "gameplay"/"score" (points per
// finishing place and for the best lap); the scoring operations are hooks
// that do nothing in this game.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Common/SR_Resources.h"

class Car;

class ScoreSystem {
public:
    static void sLoad(const SResource* res);
    static void sInit() {}
    static void sUnLoad() {}
    static void sRelease() {}

    void computeRank() {}
    void computeTotalMango() {}
    void resetTotalMangoToLastRace() {}
    void reducePositionNumFromMangeTotal() {}
    void updateScore() {}
    void addRankScore(Car*, int) {}
    void unLockAllScore() {}
    void reset(Boolean) {}
    // Never called.
    static ScoreSystem* createScore(Car** cars, int count);

    Boolean mEnabled = Boolean(true);

    static SArray<int32_t> smPositionNum;
    static int32_t smBestLapNum;
};

int gCompareCarRankByMogo(const void*, const void*);
