// The quaternion classes' integer root and fx64c rounding.
#include "RacingEngine/Common/QuaternionRoot.h"

#include "RacingEngine/Common/RacingMath.h"

fx32 gQuaternionRoot(fx32 n) {
    uint64_t radicand = static_cast<uint64_t>(static_cast<uint32_t>(n) * 16u) << 16;
    uint64_t root = 0;
    // 24 steps of two radicand bits each.
    for (int step = 23; step >= 0; --step) {
        uint64_t bit = UINT64_C(1) << (2 * step);
        if (radicand >= root + bit) {
            radicand -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return static_cast<fx32>(root >> 4);
}

fx32 gFx64cToFx32(fx64c v) { return gFloatToFx32(static_cast<float>(v) * (1.0f / 4294967296.0f)); }
