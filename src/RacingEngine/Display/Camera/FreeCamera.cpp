// FreeCamera: its projection and view, the near and side planes, and the
// flying steps the developer viewers drive from the pad.
#include "RacingEngine/Display/Camera/FreeCamera.h"

#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"

// reset runs here, so a new camera already has its lens, eye and axes.
FreeCamera::FreeCamera() { reset(); }

void FreeCamera::reset() {
    MTX_Identity44_(&mProjection);
    // fovy 3217 is about 0.785 radians. The aspect is 320 * 4096 / 240 = 5461 (4:3), and the near
    // distance 1229 is about 0.3.
    SetProjMatrixRH(3217, static_cast<fx32>(320 * 4096 / 240), 1229, 1000 * 4096);
    position = {0, 8 * 4096, 10 * 4096};
    right = {4096, 0, 0};
    upAxis = {0, 4096, 0};
    look = {0, 0, 4096};
}

// Half of fovy is scaled by 234684 (about 57.3 in fx32), which turns radians into degrees. For
// example, 3217 gives about 22.5 degrees, which is index 4096. t is the tangent of that angle and
// c its inverse; a zero t, aspect or range leaves the matching entry at 0.
void FreeCamera::SetProjMatrixRH(fx32 fovy, fx32 aspectValue, fx32 nearValue, fx32 farValue) {
    const fx32 degrees = gMulFx32(gMulFx32(fovy, 2048), 234684);
    const int idx = gCameraAngleIndex(degrees);
    const fx32 t = FX_Div(gSinIdx(idx), gCosIdx(idx));
    const fx32 c = t != 0 ? FX_Div(4096, t) : 0;
    mProjection = MtxFx44{};
    mProjection.m[0][0] = aspectValue != 0 ? FX_Div(c, aspectValue) : 0;
    mProjection.m[1][1] = c;
    const fx32 range = farValue - nearValue;
    // The depth terms and the -4096 (-1) in row 2, column 3 form a right-handed projection for row
    // vectors: z' = z * m22 + m32 and w = -z.
    mProjection.m[2][2] = range != 0 ? -FX_Div(farValue, range) : 0;
    mProjection.m[3][2] = gMulFx32(mProjection.m[2][2], nearValue);
    mProjection.m[2][3] = -4096;
    // setPersp also stores these values on the base camera and refreshes sine and cosine from
    // fovy.
    setPersp(fovy, aspectValue, nearValue, farValue);
}

void FreeCamera::setAll(VecFx32 p, VecFx32 l, VecFx32 u, VecFx32 r) {
    position = p;
    look = l;
    upAxis = u;
    right = r;
}

// The axes are re-orthonormalised before the view is built, and the frustum is then taken from
// this camera's own projection.
void FreeCamera::calculate() {
    Camera::calculate();
    gCameraAxesView(look, upAxis, right, position, view);
    updateTheViewFrustum();
}

// Slots 3 to 5 are not written here; they keep whatever they last held, which starts as zero.
void FreeCamera::updateTheViewFrustum() {
    MtxFx44 v;
    MTX_Identity44_(&v);
    MTX_Copy43To44_(&view, &v);
    MTX_Concat44(&v, &mProjection, &viewProjection);
    sidePlanesFrom(viewProjection);
}

void FreeCamera::walk(long n) {
    walkEye(position, n);
    calculate();
}

// n steps along look and m along right; in ground-walk mode y is left out.
void FreeCamera::Move(long n, long m) {
    position.x = gCameraStep(gCameraStep(position.x, n, look.x), m, right.x);
    if (groundWalk != 1) position.y = gCameraStep(gCameraStep(position.y, n, look.y), m, right.y);
    position.z = gCameraStep(gCameraStep(position.z, n, look.z), m, right.z);
    calculate();
}

// Translation in row 3 matches the row-vector layout used by the view matrices.
MtxFx44 FreeCamera::translateXYZ(long x, long y, long z) const {
    MtxFx44 t;
    MTX_Identity44_(&t);
    t.m[3][0] = static_cast<fx32>(x);
    t.m[3][1] = static_cast<fx32>(y);
    t.m[3][2] = static_cast<fx32>(z);
    return t;
}

// Look and up turn about a copy of the right axis, which itself stays fixed.
void FreeCamera::rotateModelV(long deg) {
    const VecFx32 axis = right;
    gCameraTurn(look, axis, deg);
    gCameraTurn(upAxis, axis, deg);
    calculate();
}

// Look and right turn about the axis; ground-walk mode uses world up so the turn stays level.
void FreeCamera::rotateModelH(long deg) {
    const VecFx32 axis = groundWalk == 1 ? VecFx32{0, 4096, 0} : upAxis;
    gCameraTurn(look, axis, deg);
    gCameraTurn(right, axis, deg);
    calculate();
}

// Pad bits: 0x1 up, 0x2 down, 0x4 right, 0x8 left, 0x10 A, 0x20 B, 0x80
// right shoulder. The shoulder turns the direction keys into sideways and
// vertical moves; the direction keys also turn the view.
void FreeCamera::processInput() {
    // With the shoulder held, left and right step along the right axis. Up steps by -1 and down by
    // +1 along the up axis.
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    if (held & 0x80) {
        if (held & 0x8) {
            Move(0, 1);
        } else if (held & 0x4) {
            Move(0, -1);
        } else if (held & 0x3) {
            const long k = (held & 0x1) ? -1 : 1;
            // In ground-walk mode the vertical move shifts x only.
            position.x = gCameraStep(position.x, k, upAxis.x);
            if (groundWalk != 1) {
                position.y = gCameraStep(position.y, k, upAxis.y);
                position.z = gCameraStep(position.z, k, upAxis.z);
            }
            calculate();
        }
    }
    // B walks one step along look and A one step back, each followed by a recalculation.
    if (held & 0x20) walk(1);
    if (held & 0x10) walk(-1);
    if (held & 0x8) rotateModelH(2048);
    if (held & 0x4) rotateModelH(-2048);
    if (held & 0x2) rotateModelV(2048);
    if (held & 0x1) rotateModelV(-2048);
}
