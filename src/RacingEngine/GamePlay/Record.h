// Record: a block of save data with load and save hooks; RaceRecord is the
// race's record, never created by this game.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"

class CardProfile;

class Record {
public:
    virtual ~Record() = default;
    virtual Boolean save(CardProfile*) { return Boolean(true); }
    virtual Boolean load(CardProfile*) { return Boolean(true); }
};

class RaceRecord : public Record {
public:
    void resetDefault();

    int32_t mFirst = -1;
    int32_t mSecond = 0;
    uint8_t mByte0 = 5;
    uint8_t mByte1 = 1;
    uint8_t mByte2 = 0;
    uint8_t mByte3 = 0;
};
