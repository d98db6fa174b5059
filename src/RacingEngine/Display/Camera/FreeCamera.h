// FreeCamera: the developer viewers' freely flying camera with its own
// right-handed projection; it writes only the near and side planes, so every
// far-plane class passes.
#pragma once
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

class FreeCamera : public Camera, public CameraAxes {
public:
    FreeCamera();
    // Identity projection, then the default lens, eye and axes.
    void reset();
    // fovy in fx32 radians.
    void SetProjMatrixRH(fx32 fovy, fx32 aspectValue, fx32 nearValue, fx32 farValue);
    const MtxFx44& GetProjMatrix() const { return mProjection; }
    void setAll(VecFx32 position, VecFx32 look, VecFx32 up, VecFx32 right);
    void calculate() override;
    // Developer flying from the held keys of the pad.
    void processInput() override;

    // Eye += n x look (height kept in ground-walk mode), then calculate.
    void walk(long n);
    // Eye += n x look + m x right (x and z only in ground-walk mode), then
    // calculate.
    void Move(long n, long m);
    // Identity with (x, y, z) in row 3; the camera is unchanged.
    MtxFx44 translateXYZ(long x, long y, long z) const;
    // Look and up about the right axis, then calculate.
    void rotateModelV(long deg);
    // Look and right about the world up axis in ground-walk mode, else about
    // the camera's up axis, then calculate.
    void rotateModelH(long deg);
    // View times the own projection; writes the near and side planes only.
    void updateTheViewFrustum();

private:
    MtxFx44 mProjection{};
};
