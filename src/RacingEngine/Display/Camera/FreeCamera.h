// FreeCamera: the developer viewers' freely flying camera with its own
// right-handed projection; it writes only the near and side planes, so every
// far-plane class passes.
#pragma once
#include "RacingEngine/Display/Camera/Camera.h"

class FreeCamera : public Camera {
public:
    FreeCamera();
    // Identity projection, then the default lens, eye and axes.
    void reset();
    // fovy in fx32 radians.
    void SetProjMatrixRH(fx32 fovy, fx32 aspectValue, fx32 nearValue, fx32 farValue);
    const MtxFx44& GetProjMatrix() const { return mProjection; }
    void setAll(VecFx32 position, VecFx32 look, VecFx32 up, VecFx32 right);
    void calculate() override;

    VecFx32 right{4096, 0, 0};
    VecFx32 upAxis{0, 4096, 0};
    VecFx32 look{0, 0, 4096};
    int32_t groundWalk = 0;

private:
    MtxFx44 mProjection{};
};
