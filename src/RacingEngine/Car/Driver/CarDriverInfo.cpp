// CarDriverInfo: the driver table.
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

// Weapon type 9 is "none": no driver brings a weapon of its own.
const CarDriverInfo::Entry CarDriverInfo::mDriverInfo[kDriverCount] = {
    {"hemlund", 9, ECarID(0), ECarID(0)}, {"dorvs", 9, ECarID(3), ECarID(3)},    {"tellowarp", 9, ECarID(1), ECarID(1)},
    {"duvo", 9, ECarID(2), ECarID(2)},    {"grivelot", 9, ECarID(4), ECarID(4)}, {"quorinzog", 9, ECarID(5), ECarID(5)},
    {"morva", 9, ECarID(6), ECarID(6)},
};

CarDriverInfo::DriverType CarDriverInfo::getDriverByCarId(ECarID id) {
    for (int k = 0; k < kDriverCount; ++k)
        if (mDriverInfo[k].mCarId == id || mDriverInfo[k].mSecondCarId == id) return DriverType(k);
    return DriverType(0);
}
