// DebugCamera: orbits its target at a distance, tilted, turned and rolled
// by 16-bit angle indices. It builds no frustum.
#pragma once
#include "RacingEngine/Display/Camera/Camera.h"

class DebugCamera : public Camera {
public:
    DebugCamera() = default;
    void init(long targetY, long distanceValue);
    void calculate() override;

    fx32 distance = 16 * 4096;
    uint16_t tilt = 5120;
    uint16_t turn = 0;
    uint16_t roll = 0;
};
