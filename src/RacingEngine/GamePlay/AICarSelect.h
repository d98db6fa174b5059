// AICarSelect: rates the player's car by its top speed into performance
// levels 0..7 and derives the CPU cars' levels from the engine class. The
// game carries it but never calls it.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class SResource;

class AICarSelect {
public:
    static constexpr int kLevels = 8;
    static constexpr int kCpuCars = 5;

    void init(const SResource* res);
    // The first level whose speed bound is at least the car's top speed in
    // km/h; -1 when none is, or when the car has no gear.
    int getPlayerCarPerformanceLevel(int car) const;
    void calculateAICarPerformanceLevel(int car);
    void calculateAICarInfo(int);
    Boolean testNoRepeatId(int id, int n) const;

    fx32 mSpeedRange[kLevels] = {};
    int32_t mDeltaPerformanceLevel[4][kCpuCars] = {};
    int32_t mAICarLevels[kCpuCars] = {};
    int32_t mUnused[kCpuCars] = {};
    int32_t mChosenIds[kCpuCars] = {-1, -1, -1, -1, -1};
    const SResource* mCarLevelRes[kLevels] = {};
    fx32 mSpeedFactor = 14745;  // 3.6
};
