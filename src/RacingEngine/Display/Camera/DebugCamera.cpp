// DebugCamera: the orbiting eye and its look-at view.
#include "RacingEngine/Display/Camera/DebugCamera.h"

#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

void DebugCamera::init(long targetY, long distanceValue) {
    tilt = 5120;
    turn = 0;
    roll = 0;
    distance = static_cast<fx32>(distanceValue);
    target = {0, static_cast<fx32>(targetY), 0};
}

void DebugCamera::calculate() {
    Camera::calculate();
    const int64_t k = (static_cast<int64_t>(distance) * gCosIdx(tilt)) >> 12;
    position.x = target.x + static_cast<fx32>((k * gSinIdx(turn)) >> 12);
    position.y = target.y + static_cast<fx32>((static_cast<int64_t>(distance) * gSinIdx(tilt)) >> 12);
    position.z = target.z + static_cast<fx32>((k * gCosIdx(turn)) >> 12);
    up = {gMulFx32(gSinIdx(roll), gCosIdx(turn)), gCosIdx(roll), -gMulFx32(gSinIdx(roll), gSinIdx(turn))};
    MtxFx43_LookAt(&position, &up, &target, &view);
}
