// Stand-in for the device's kernel service: the elapsed-time counters and
// the task sleep, all read from the process-wide clock (Platform/Control/Clock.h).
#pragma once
#include <cstdint>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Ossivant {
namespace Vesk {

class CKernelMPI {
public:
    CKernelMPI();
    ~CKernelMPI();
    // Microseconds since the device started (monotonic, 64 bits).
    uint64_t GetElapsedTimeAsUSecs() const;
    // Milliseconds since the device started (the same clock, 32 bits, wraps).
    uint32_t GetElapsedTimeAsMSecs() const;
    // Blocks for ms milliseconds; on the virtual clock it advances the clock instead.
    void TaskSleep(uint32_t ms) const;
    // The device's calendar: seconds since 1970-01-01 00:00 UTC (on the
    // virtual clock a fixed date plus the virtual time, see Platform/Control/Clock.h).
    int64_t GetCalendarTimeAsSecs() const;
};

}  // namespace Vesk
}  // namespace Ossivant

#pragma GCC visibility pop
