// The frame timer's counters. The timer has no clock: every point where one
// would be read (starting, resetting, and each frame while running) calls the
// debugging trap, so that a caller can never take the counters for measured
// time. Stopping and counting frames of a stopped timer need no clock.
#include "RacingEngine/System/TickTimer.h"

#include "General/Debug/Trace.h"

TickTimer gGameTimer;

TickTimer::TickTimer()
    : running(0), accumulatedTicks(0), frameTicks(0), lastFrameTicks(0), speed(4096), frameCount(0),
      enabled(True) {}

void TickTimer::start() {
    if (running) return;
    accumulatedTicks = 0;
    frameTicks = 0;
    running = 1;
    breakPoint();  // the start tick would be read here
}

void TickTimer::stop() { running = 0; }

void TickTimer::reset() {
    accumulatedTicks = 0;
    frameTicks = 0;
    frameCount = 0;
    running = 0;
    enabled = True;
    breakPoint();  // the reference tick would be read here
}

void TickTimer::update() {
    ++frameCount;
    if (!running) return;
    breakPoint();  // the frame's ticks would be read here
    lastFrameTicks = frameTicks;
    frameTicks = 0;
}
