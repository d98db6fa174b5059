// The shuffle's clock: the device's calendar (the kernel service, which the
// host's virtual clock makes repeatable) unless a test put its own in place.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/ShuffleClock.h"

#include "Platform/KernelMPI.h"

namespace {
uint64_t (*gClock)() = nullptr;
}

namespace ShuffleClock {

uint64_t seconds() {
    if (gClock != nullptr) return gClock();
    return static_cast<uint64_t>(Ossivant::Vesk::CKernelMPI().GetCalendarTimeAsSecs());
}

void set(uint64_t (*clock)()) { gClock = clock; }

}  // namespace ShuffleClock
