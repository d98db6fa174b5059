// Stand-in kernel service over the process-wide clock.
#include "Platform/KernelMPI.h"

#include <chrono>
#include <thread>

#include "Platform/Control/Clock.h"

namespace Ossivant {
namespace Vesk {

CKernelMPI::CKernelMPI() = default;
CKernelMPI::~CKernelMPI() = default;

uint64_t CKernelMPI::GetElapsedTimeAsUSecs() const {
    return Platform::Clock::nowMicroseconds();
}

uint32_t CKernelMPI::GetElapsedTimeAsMSecs() const {
    // Cut to 32 bits, the count wraps about every 49.7 days (2^32 ms).
    return static_cast<uint32_t>(Platform::Clock::nowMicroseconds() / 1000u);
}

int64_t CKernelMPI::GetCalendarTimeAsSecs() const { return Platform::Clock::calendarSeconds(); }

// On the virtual clock it returns at once with the clock moved on, so TaskSleep(16) adds 16000 µs.
// Otherwise the thread really sleeps.
void CKernelMPI::TaskSleep(uint32_t ms) const {
    if (Platform::Clock::isVirtual()) {
        Platform::Clock::advance(static_cast<uint64_t>(ms) * 1000u);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace Vesk
}  // namespace Ossivant
