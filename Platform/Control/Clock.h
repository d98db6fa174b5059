// The stand-in device's one process-wide clock, for the stand-in itself, the
// host and tests (the game reads time through the kernel service). In real
// mode it follows the monotonic system clock; in virtual mode (used by tests
// and the host's fixed frame rate) it moves only when advanced. Readings never
// go backwards, also across a change of mode.
#pragma once
#include <cstdint>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace Clock {

// Microseconds since the clock was first read.
uint64_t nowMicroseconds();
// Switches virtual mode on or off; the reading continues from where it was.
// Virtual mode switched on before anything read the clock starts at 0, so
// that a run on the virtual clock (the host's) repeats exactly.
void setVirtual(bool on);
// The calendar: seconds since 1970-01-01 00:00 UTC. In real mode the
// system's date; in virtual mode kVirtualEpoch plus the virtual reading in
// whole seconds, so that dates and time seeds repeat too.
int64_t calendarSeconds();
// 2026-01-01 00:00:00 UTC.
const int64_t kVirtualEpoch = 1767225600;
bool isVirtual();
// Moves the virtual clock forward by us microseconds (ignored in real mode).
void advance(uint64_t us);
// For test programs, between cases: the clock starts anew as a program's
// first case finds it, in virtual mode at 0, in real mode from now, so that
// the times a case reads (and the random seeds the game takes from them) do
// not depend on the cases that ran before it. The game never calls it.
void restart();

}  // namespace Clock
}  // namespace Platform

#pragma GCC visibility pop
