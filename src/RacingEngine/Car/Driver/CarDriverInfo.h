// CarDriverInfo: the table of the seven drivers, each with its weapon type
// and its car id.
#pragma once
#include <cstdint>

// Car ids 0..6.
enum ECarID : int32_t {};

class CarDriverInfo {
public:
    enum DriverType : int32_t {};
    static constexpr int kDriverCount = 7;

    struct Entry {
        int32_t mWeaponType;
        ECarID mCarId;
    };
    static const Entry mDriverInfo[kDriverCount];

    // The driver whose car id is id (the first one; 0 when none has it).
    static DriverType getDriverByCarId(ECarID id);
};
