// FreeCamera: its projection and view, and the near and side planes.
#include "RacingEngine/Display/Camera/FreeCamera.h"

#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

FreeCamera::FreeCamera() { reset(); }

void FreeCamera::reset() {
    MTX_Identity44_(&mProjection);
    SetProjMatrixRH(3217, static_cast<fx32>(320 * 4096 / 240), 1229, 1000 * 4096);
    position = {0, 8 * 4096, 10 * 4096};
    right = {4096, 0, 0};
    upAxis = {0, 4096, 0};
    look = {0, 0, 4096};
}

void FreeCamera::SetProjMatrixRH(fx32 fovy, fx32 aspectValue, fx32 nearValue, fx32 farValue) {
    const fx32 degrees = gMulFx32(gMulFx32(fovy, 2048), 234684);
    const int idx = gCameraAngleIndex(degrees);
    const fx32 t = FX_Div(gSinIdx(idx), gCosIdx(idx));
    const fx32 c = t != 0 ? FX_Div(4096, t) : 0;
    mProjection = MtxFx44{};
    mProjection.m[0][0] = aspectValue != 0 ? FX_Div(c, aspectValue) : 0;
    mProjection.m[1][1] = c;
    const fx32 range = farValue - nearValue;
    mProjection.m[2][2] = range != 0 ? -FX_Div(farValue, range) : 0;
    mProjection.m[3][2] = gMulFx32(mProjection.m[2][2], nearValue);
    mProjection.m[2][3] = -4096;
    setPersp(fovy, aspectValue, nearValue, farValue);
}

void FreeCamera::setAll(VecFx32 p, VecFx32 l, VecFx32 u, VecFx32 r) {
    position = p;
    look = l;
    upAxis = u;
    right = r;
}

void FreeCamera::calculate() {
    Camera::calculate();
    gCameraAxesView(look, upAxis, right, position, view);
    MtxFx44 v;
    MTX_Identity44_(&v);
    MTX_Copy43To44_(&view, &v);
    MTX_Concat44(&v, &mProjection, &viewProjection);
    sidePlanesFrom(viewProjection);
}
