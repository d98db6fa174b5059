// EngineSound: the player kart's engine as a two-state switch between three
// cues of its car (idle loop, run-up, run-down), driven by the held
// accelerator and brake buttons rather than by the kart's speed.
#pragma once
#include <cstdint>
#include <string>

#include "General/Math/Boolean.h"

class Car;

class EngineSound {
public:
    enum : int32_t { STATE_IDLE = 0, STATE_ACCELERATING = 1 };

    // Takes the cue names of the kart's car id; a car id outside the table
    // gets no names and stays silent.
    explicit EngineSound(const Car* kart);

    // One step; nothing while stopped.
    void Update();
    void UpdateIdle();
    void UpdateAcc();
    // Stops all three cues at once and holds the switch until Resume.
    void Stop();
    void Resume() { mStopped = False; }

    int32_t getState() const { return mState; }
    Boolean isStopped() const { return mStopped; }
    const std::string& getIdleCue() const { return mIdle; }

    // Rows of the cue table (idle, accelerate, decelerate) by car id.
    static constexpr int kCarCount = 7;

private:
    // The accelerator held without either brake button.
    static bool acceleratorDown();

    const Car* mKart;
    int32_t mState = STATE_IDLE;
    std::string mIdle;
    std::string mAcc;
    std::string mDec;
    Boolean mStopped = False;
};
