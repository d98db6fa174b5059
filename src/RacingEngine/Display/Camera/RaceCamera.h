// RaceCamera: the camera the chase camera steers every frame, kept as an eye
// and three axes; the look axis points from the scene towards the eye.
#pragma once
#include "RacingEngine/Display/Camera/Camera.h"

// The eye's three axes and their turns, shared by the race and free cameras.
// Turns leave the view alone until the owner recalculates.
class CameraAxes {
public:
    void pitch(long deg);
    void yaw(long deg);
    void roll(long deg);
    // eye += n x look in wrapping 32-bit steps; the height stays in
    // ground-walk mode.
    void walkEye(VecFx32& eye, long n) const;

    VecFx32 right{4096, 0, 0};
    VecFx32 upAxis{0, 4096, 0};
    VecFx32 look{0, 0, 4096};
    int32_t groundWalk = 0;
};

class RaceCamera : public Camera, public CameraAxes {
public:
    explicit RaceCamera(Boolean inputEnabled);
    // Eye and the three axes (look second, right fourth).
    void setAll(VecFx32 position, VecFx32 look, VecFx32 up, VecFx32 right);
    // Orthonormal axes, the view matrix and the frustum.
    void calculate() override;
    // Debug flying from the held keys of the pad, only with input enabled;
    // then calculate.
    void processInput() override;

    // Eye += n x look; the height stays in ground-walk mode.
    void walk(long n) { walkEye(position, n); }

    Boolean inputEnabled;
};

// Shared by the race and free cameras: normalised axes and the view rows
// built from them and the eye.
void gCameraAxesView(VecFx32& look, VecFx32& up, VecFx32& right, const VecFx32& eye, MtxFx43& view);
// v turned about axis by fx32 degrees.
void gCameraTurn(VecFx32& v, const VecFx32& axis, long deg);
// a + k b in wrapping 32-bit arithmetic (k a small step count).
fx32 gCameraStep(fx32 a, long k, fx32 b);
// In view space: world-to-view rows from eye, up and look-at point.
void MtxFx43_LookAt(const VecFx32* eye, const VecFx32* up, const VecFx32* at, MtxFx43* out);
