// Spike collision records: every kart carries a result; the resolver finds
// no spike collision in this game.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class Car;
class Spike;

class SpikeCollisionResult {
public:
    int mValue = 0;
};

class SpikeCollisionResolver {
public:
    static Boolean resolveCarSpikeCollision(Car& car, const Spike& spike);
    static fx32 sParamScrachDistance;
};
