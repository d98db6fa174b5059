// SCarPart: a kart choice as the race and the tuning rules pass it: the car
// id, then the part value.
#pragma once
#include <cstdint>

struct SCarPart {
    int32_t mCarId = 0;
    int32_t mPartValue = 0;
};
