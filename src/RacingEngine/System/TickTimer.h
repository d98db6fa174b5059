// The racing engine's frame timer: running flag, tick counters, speed and a
// frame count, with one global instance. It has no clock: starting, resetting
// and updating a running timer stop the program at the debugging trap.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class TickTimer {
public:
    TickTimer();

    // When not running: clears the tick counters, starts, and stops the
    // program at the trap where the start tick would be read.
    void start();
    void stop();
    // Clears counters, frame count and running; enables the timer; then stops
    // the program at the trap where the reference tick would be read.
    void reset();
    // Counts a frame; while running the program stops at the trap where the
    // frame's ticks would be read (they would become the last frame's).
    void update();

    bool isRunning() const { return running != 0; }
    int64_t getAccumulatedTicks() const { return accumulatedTicks; }
    int64_t getFrameTicks() const { return frameTicks; }
    int64_t getLastFrameTicks() const { return lastFrameTicks; }
    fx32 getSpeed() const { return speed; }
    int32_t getFrameCount() const { return frameCount; }
    Boolean isEnabled() const { return enabled; }

private:
    int32_t running;
    int64_t accumulatedTicks;
    int64_t frameTicks;
    int64_t lastFrameTicks;
    fx32 speed;  // 4096 = 1.0
    int32_t frameCount;
    Boolean enabled;
};

extern TickTimer gGameTimer;
