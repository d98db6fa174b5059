// DebugCamera: the orbiting eye, its look-at view and its orbit steps.
#include "RacingEngine/Display/Camera/DebugCamera.h"

#include <algorithm>

#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/System/SR_InputManager.h"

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

void DebugCamera::processInput() {
    const SR_InputManager& input = SR_InputManager::instance();
    constexpr int32_t kTiltStep = 512, kTiltLimit = 0x3F00;
    constexpr fx32 kDistanceStep = 512, kDistanceMin = 4096, kDistanceMax = 2048 * 4096;
    // The tilt is a signed angle, so tilting down from level goes below zero
    // instead of wrapping to the top of the 16-bit range.
    int32_t t = static_cast<int16_t>(tilt);
    if (input.isPressed(3)) t = std::min(t + kTiltStep, kTiltLimit);
    if (input.isPressed(4)) t = std::max(t - kTiltStep, -kTiltLimit);
    tilt = static_cast<uint16_t>(t);
    if (input.isPressed(1)) turn = static_cast<uint16_t>(turn - kTiltStep);
    if (input.isPressed(2)) turn = static_cast<uint16_t>(turn + kTiltStep);
    if (input.isPressed(6)) distance = std::min(distance + kDistanceStep, kDistanceMax);
    if (input.isPressed(5)) distance = std::max(distance - kDistanceStep, kDistanceMin);
}
