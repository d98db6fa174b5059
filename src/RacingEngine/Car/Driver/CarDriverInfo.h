// CarDriverInfo: the table of the seven drivers: each driver's resource key,
// the weapon type handed to the weapon manager for it and its two car ids.
#pragma once
#include <cstdint>

// Car ids 0..6.
enum ECarID : int32_t {};

class CarDriverInfo {
public:
    enum DriverType : int32_t {};
    static constexpr int kDriverCount = 7;

    struct Entry {
        const char* mKey;
        int32_t mWeaponType;
        ECarID mCarId;
        ECarID mSecondCarId;
    };
    // Filled with the fixed entries from the start; preLoad fills it again
    // at start-up through init.
    static Entry mDriverInfo[kDriverCount];

    // Writes the fixed entries into the driver table.
    static void init();

    // The first driver that lists id as either of its car ids; 0 when none does.
    static DriverType getDriverByCarId(ECarID id);
};
