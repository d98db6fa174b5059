// VORCarAction: the action record through which a controller (or an
// obstacle that overturns the kart) hands its wishes to the kart's
// behaviour: action bits, a word that stays 0, and the steering word.
#pragma once
#include <cstdint>

struct VORCarAction {
    enum : int32_t {
        ACCELERATE = 0x1,
        BRAKE = 0x2,
        HOP = 0x4,
        ACCELERATE_HOLD = 0x8,  // the CPU controller's form of accelerate
        TURN_OVER = 0x80,
    };

    void reset() { mAction = mReserved = mSteering = 0; }
    void setAction(int32_t bits) { mAction = bits; }

    int32_t mAction = 0;
    int32_t mReserved = 0;
    // 0 none, 1 and 2 the two steering directions.
    int32_t mSteering = 0;
};
