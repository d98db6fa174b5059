// HistoryRing: sixteen frames of one yes-or-no fact as the bits of a word;
// each write sets or clears the bit at the index and moves the index on, back
// to 0 after 15.
#pragma once
#include <cstdint>

struct HistoryRing {
    explicit HistoryRing(uint32_t word = 0) : mWord(word) {}

    void write(bool bit) {
        if (bit) mWord |= 1u << mIndex;
        else mWord &= ~(1u << mIndex);
        if (++mIndex > 15) mIndex = 0;
    }

    uint32_t mWord;
    int32_t mIndex = 0;
};
