// The stand-in device's process-wide clock (real or virtual time).
#include "Platform/Control/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Platform {
namespace Clock {
namespace {

struct State {
    std::mutex lock;
    bool virtualMode = false;
    bool read = false;  // whether any reading was taken
    uint64_t virtualNow = 0;
    // Real mode reads steady time minus this offset, so that the reading
    // continues from the virtual time when virtual mode ends.
    int64_t realOffset = 0;
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
};

State& state() {
    static State s;
    return s;
}

uint64_t realReading(State& s) {
    auto d = std::chrono::steady_clock::now() - s.origin;
    int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    return static_cast<uint64_t>(us - s.realOffset);
}

}  // namespace

uint64_t nowMicroseconds() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.read = true;
    return s.virtualMode ? s.virtualNow : realReading(s);
}

int64_t calendarSeconds() {
    if (!isVirtual()) return static_cast<int64_t>(std::time(nullptr));
    return kVirtualEpoch + static_cast<int64_t>(nowMicroseconds() / 1000000u);
}

void setVirtual(bool on) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (on == s.virtualMode) return;
    if (on) {
        s.virtualNow = s.read ? realReading(s) : 0;
    } else {
        // Continue the real reading from the virtual one.
        s.realOffset = 0;
        int64_t real = static_cast<int64_t>(realReading(s));
        s.realOffset = real - static_cast<int64_t>(s.virtualNow);
    }
    s.virtualMode = on;
}

bool isVirtual() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return s.virtualMode;
}

void advance(uint64_t us) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.virtualMode) s.virtualNow += us;
}

void restart() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.read = false;
    s.virtualNow = 0;
    s.realOffset = 0;
    s.origin = std::chrono::steady_clock::now();
}

}  // namespace Clock
}  // namespace Platform
