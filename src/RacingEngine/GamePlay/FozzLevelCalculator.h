// FozzLevelCalculator: tuning points of a car's parts (engine, brakes,
// suspension, tires and the body kit) from one table of 27 values. The game
// carries it but never calls it.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Driver/SCarPart.h"

class SResource;

class FozzLevelCalculator {
public:
    enum Index {
        kEngine = 0,
        kBraking = 5,
        kSuspension = 10,
        kTires = 15,
        kRimType = 20,
        kFrontKit = 21,
        kRearWing = 22,
        kFunnyTouch = 23,
        kVinyl = 24,
        kSum = 25,
        kBlingPerLevel = 26,
        kCount = 27
    };

    void init(const SResource* res);
    // Engine points at the part record's second word.
    int calculateFozzLevel(const SCarPart* parts) const;
    int calculatePercent(const SCarPart*) const { return 0; }
    // points x 100 / the sum of a fully tuned car; 0 when that sum is 0.
    int calculatePercent(int points) const;
    int changeEngine(int from, int to) const { return group(kEngine, from, to); }
    int changeBraking(int from, int to) const { return group(kBraking, from, to); }
    int changeSuspension(int from, int to) const { return group(kSuspension, from, to); }
    int changeTires(int from, int to) const { return group(kTires, from, to); }
    int changeRimType(int from, int to) const { return present(kRimType, from != 0, to != 0); }
    int changeFrontKit(int from, int to) const { return present(kFrontKit, from != 0, to != 0); }
    int changeRearWing(int from, int to) const { return present(kRearWing, from != 0, to != 0); }
    int changeFunnyTouch(int from, int to) const { return present(kFunnyTouch, from != -1, to != -1); }
    int changeVinyl(int from, int to) const { return present(kVinyl, from != -1, to != -1); }
    int getBpCofficient(int) const { return 0; }
    void release() {}

    int32_t mTable[kCount] = {};

private:
    // Points of part `to` minus part `from` of a five-part group.
    int group(int base, int from, int to) const;
    int present(int at, bool from, bool to) const { return (to ? mTable[at] : 0) - (from ? mTable[at] : 0); }
};
