// VOR_Mango: the mango track object; its instance count is what the race
// hands to the race settings once the track objects are made.
#pragma once
#include <cstdint>

class VOR_Mango {
public:
    static int32_t smInstanceNum;
};
