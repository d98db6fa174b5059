// CarDriverInfo: the driver table.
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

namespace {

// Weapon type 9 is "none": no driver brings a weapon of its own.
constexpr CarDriverInfo::Entry kDrivers[CarDriverInfo::kDriverCount] = {
    {"hemlund", 9, ECarID(0), ECarID(0)}, {"dorvs", 9, ECarID(3), ECarID(3)},    {"tellowarp", 9, ECarID(1), ECarID(1)},
    {"duvo", 9, ECarID(2), ECarID(2)},    {"grivelot", 9, ECarID(4), ECarID(4)}, {"quorinzog", 9, ECarID(5), ECarID(5)},
    {"morva", 9, ECarID(6), ECarID(6)},
};

}  // namespace

// The table starts out with the same seven entries that init writes, so lookups already work
// before init runs.
CarDriverInfo::Entry CarDriverInfo::mDriverInfo[kDriverCount] = {
    kDrivers[0], kDrivers[1], kDrivers[2], kDrivers[3], kDrivers[4], kDrivers[5], kDrivers[6],
};

void CarDriverInfo::init() {
    for (int k = 0; k < kDriverCount; ++k) mDriverInfo[k] = kDrivers[k];
}

// The search runs in table order, so a car id listed by two drivers maps to the lower index. For
// example, car id 3 gives driver 1. An unlisted id gives the same answer as car id 0.
CarDriverInfo::DriverType CarDriverInfo::getDriverByCarId(ECarID id) {
    for (int k = 0; k < kDriverCount; ++k)
        if (mDriverInfo[k].mCarId == id || mDriverInfo[k].mSecondCarId == id) return DriverType(k);
    return DriverType(0);
}
