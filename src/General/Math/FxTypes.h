// Scalar fixed-point types shared by the whole game: 20.12 fx32, 4.12 fx16
// and the 32.32 fx64c of the high-precision trigonometry.
#pragma once
#include <cstdint>

typedef int32_t fx32;
typedef int16_t fx16;
typedef int64_t fx64;
typedef int64_t fx64c;

#define FX32_SHIFT 12
#define FX32_ONE 4096
#define FX64C_SHIFT 32
#define FX64C_ONE (static_cast<fx64c>(1) << 32)
