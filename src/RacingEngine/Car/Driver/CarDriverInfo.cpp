// CarDriverInfo: the driver table.
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

// Each driver drives the kart of its own number.
const CarDriverInfo::Entry CarDriverInfo::mDriverInfo[kDriverCount] = {
    {0, ECarID(0)}, {1, ECarID(1)}, {2, ECarID(2)}, {3, ECarID(3)}, {4, ECarID(4)}, {5, ECarID(5)}, {6, ECarID(6)},
};

CarDriverInfo::DriverType CarDriverInfo::getDriverByCarId(ECarID id) {
    for (int k = 0; k < kDriverCount; ++k)
        if (mDriverInfo[k].mCarId == id) return DriverType(k);
    return DriverType(0);
}
