// The frame timer's counters. The timer has no clock of its own: the points
// where one would be read only keep the counters, they do not stop the program.
#include "RacingEngine/System/TickTimer.h"

TickTimer gGameTimer;

TickTimer::TickTimer()
    : running(0), accumulatedTicks(0), frameTicks(0), lastFrameTicks(0), speed(4096), frameCount(0),
      enabled(True) {}

void TickTimer::start() {
    if (running) return;
    accumulatedTicks = 0;
    frameTicks = 0;
    running = 1;
}

void TickTimer::stop() { running = 0; }

void TickTimer::reset() {
    accumulatedTicks = 0;
    frameTicks = 0;
    frameCount = 0;
    running = 0;
    enabled = True;
}

void TickTimer::update() {
    ++frameCount;
    if (!running) return;
    lastFrameTicks = frameTicks;
    frameTicks = 0;
}
