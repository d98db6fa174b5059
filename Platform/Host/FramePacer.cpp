// Pacing of virtual time on the real clock.
#include "Platform/Host/FramePacer.h"

#include <thread>

namespace {

// Lateness up to this is made up by the next frames, so that waking up a
// little late does not slow the play (and its sound) down.
const auto kMostLate = std::chrono::milliseconds(100);

}  // namespace

void FramePacer::start(uint64_t virtualUs) {
    mStart = std::chrono::steady_clock::now();
    mVirtualStart = virtualUs;
}

void FramePacer::waitFor(uint64_t virtualUs) {
    const uint64_t ahead = virtualUs > mVirtualStart ? virtualUs - mVirtualStart : 0;
    const auto due = mStart + std::chrono::microseconds(ahead);
    const auto now = std::chrono::steady_clock::now();
    if (due + kMostLate < now) mStart += now - due;
    else if (now < due) std::this_thread::sleep_until(due);
}
