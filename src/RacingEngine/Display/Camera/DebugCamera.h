// DebugCamera: orbits its target at a distance, tilted, turned and rolled
// by 16-bit angle indices. It builds no frustum.
#pragma once
#include "RacingEngine/Display/Camera/Camera.h"

class DebugCamera : public Camera {
public:
    DebugCamera() = default;
    void init(long targetY, long distanceValue);
    void calculate() override;
    // Orbit steps from the racing engine's game actions: tilt (3 up, 4 down)
    // within +-0x3F00 read as a signed angle, turn (1, 2) wrapping, distance
    // (6 out, 5 in) within 1.0 .. 2048.0. It does not recalculate.
    void processInput() override;

    fx32 distance = 16 * 4096;
    uint16_t tilt = 5120;
    uint16_t turn = 0;
    uint16_t roll = 0;
};
