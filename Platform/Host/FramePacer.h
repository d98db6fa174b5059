// Paces frames of virtual time on the real clock: the frame at virtual time
// t is let through no earlier than t after the start, in real time. A frame
// that comes much later than that (a slow load) moves the start on, so the
// frames after it are not rushed.
#pragma once
#include <chrono>
#include <cstdint>

class FramePacer {
public:
    // Virtual time virtualUs is now.
    void start(uint64_t virtualUs);
    // Waits until the real clock has caught up with virtualUs.
    void waitFor(uint64_t virtualUs);

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    uint64_t mVirtualStart = 0;
};
