// CarAction: the older action record of seven words, all zero after
// construction and reset; the driving reads VORCarAction instead.
#pragma once
#include <cstdint>

struct CarAction {
    static constexpr int kWords = 7;

    void reset() {
        for (int32_t& w : mWords) w = 0;
    }
    // Marks the record as checked: the first word becomes true.
    void debugIsValid() { mWords[0] = 1; }

    int32_t mWords[kWords] = {};
};
