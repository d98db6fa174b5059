// One touch sample as the device's touch listener delivers it.
#pragma once
#include <cstdint>

struct TPData {
    int32_t x = 0;
    int32_t y = 0;
    bool touching = false;  // the device's touch state was not 0
};
