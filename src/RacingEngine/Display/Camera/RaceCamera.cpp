// RaceCamera: axes, view matrix, the turning and walking steps and the
// debug flying from the pad.
#include "RacingEngine/Display/Camera/RaceCamera.h"

#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {
// Negation in uint32_t makes the most negative value wrap instead of overflow.
fx32 neg(fx32 v) { return static_cast<fx32>(0u - static_cast<uint32_t>(v)); }

VecFx32 normalised(const VecFx32& v) {
    VecFx32 out;
    gSafeNormalize(&v, &out);
    return out;
}

VecFx32 cross(const VecFx32& a, const VecFx32& b) {
    VecFx32 out;
    VEC_CrossProduct(&a, &b, &out);
    return out;
}

// The axes go into the columns and row 3 holds minus each axis dotted with the eye, so a row
// vector at the eye maps to the origin.
void viewRows(const VecFx32& x, const VecFx32& y, const VecFx32& z, const VecFx32& eye, MtxFx43& view) {
    view.m[0][0] = x.x, view.m[0][1] = y.x, view.m[0][2] = z.x;
    view.m[1][0] = x.y, view.m[1][1] = y.y, view.m[1][2] = z.y;
    view.m[2][0] = x.z, view.m[2][1] = y.z, view.m[2][2] = z.z;
    view.m[3][0] = neg(VEC_DotProduct(&x, &eye));
    view.m[3][1] = neg(VEC_DotProduct(&y, &eye));
    view.m[3][2] = neg(VEC_DotProduct(&z, &eye));
}
}  // namespace

// look keeps its direction; up is rebuilt from look × right and then right from up × look. Because
// of this order, the old right only sets the direction of up, and the result is orthonormal unless
// look and right were parallel.
void gCameraAxesView(VecFx32& look, VecFx32& up, VecFx32& right, const VecFx32& eye, MtxFx43& view) {
    look = normalised(look);
    up = normalised(cross(look, right));
    right = normalised(cross(up, look));
    viewRows(right, up, look, eye, view);
}

// deg is fx32 degrees. For example, 4 * 4096 becomes index 728, out of 65536 for a full turn.
void gCameraTurn(VecFx32& v, const VecFx32& axis, long deg) {
    const int idx = gCameraAngleIndex(static_cast<fx32>(deg));
    MtxFx33 m;
    MTX_RotAxis33(&m, &axis, gSinIdx(idx), gCosIdx(idx));
    VecFx32 out;
    MTX_MultVec33(&v, &m, &out);
    v = out;
}

// z points from the target to the eye, x is up × z and y is z × x; viewRows then adds the eye
// translation.
void MtxFx43_LookAt(const VecFx32* eye, const VecFx32* up, const VecFx32* at, MtxFx43* out) {
    VecFx32 d;
    VEC_Subtract(eye, at, &d);
    const VecFx32 z = normalised(d);
    const VecFx32 x = normalised(cross(*up, z));
    const VecFx32 y = normalised(cross(z, x));
    viewRows(x, y, z, *eye, *out);
}

// The starting eye is (5, 5, 10); the axes start at the CameraAxes defaults.
RaceCamera::RaceCamera(Boolean input) : inputEnabled(input) { position = {5 * 4096, 5 * 4096, 10 * 4096}; }

void RaceCamera::setAll(VecFx32 p, VecFx32 l, VecFx32 u, VecFx32 r) {
    position = p;
    look = l;
    upAxis = u;
    right = r;
}

void RaceCamera::calculate() {
    Camera::calculate();
    gCameraAxesView(look, upAxis, right, position, view);
    updateViewFrustum();
}

// Each turn rotates two axes about the third, which stays fixed. Rounding can leave them slightly
// out of square, and the owner's calculate squares them up again.
void CameraAxes::pitch(long deg) {
    const VecFx32 axis = right;
    gCameraTurn(upAxis, axis, deg);
    gCameraTurn(look, axis, deg);
}

void CameraAxes::yaw(long deg) {
    const VecFx32 axis = upAxis;
    gCameraTurn(right, axis, deg);
    gCameraTurn(look, axis, deg);
}

void CameraAxes::roll(long deg) {
    const VecFx32 axis = look;
    gCameraTurn(right, axis, deg);
    gCameraTurn(upAxis, axis, deg);
}

// The sum and product wrap in uint32_t. For example, a = 4096, k = -1 and b = 4096 give 0.
fx32 gCameraStep(fx32 a, long k, fx32 b) {
    return static_cast<fx32>(static_cast<uint32_t>(a) +
                             static_cast<uint32_t>(static_cast<int32_t>(k)) * static_cast<uint32_t>(b));
}

void CameraAxes::walkEye(VecFx32& eye, long n) const {
    eye.x = gCameraStep(eye.x, n, look.x);
    if (groundWalk != 1) eye.y = gCameraStep(eye.y, n, look.y);
    eye.z = gCameraStep(eye.z, n, look.z);
}

// Pad bits: 0x1 up, 0x2 down, 0x4 right, 0x8 left, 0x10 A, 0x20 B, 0x40 and
// 0x80 the shoulders. Each held key turns by 4 degrees or walks 4 steps.
void RaceCamera::processInput() {
    // Input runs only when the flag equals True exactly.
    if (inputEnabled != True) return;
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    // 4 * 4096 is 4 degrees in fx32; a walk of 4 moves four look lengths, or 4.0 for a unit look.
    constexpr long kTurn = 4 * 4096;
    if (held & 0x1) pitch(kTurn);
    if (held & 0x2) pitch(-kTurn);
    if (held & 0x8) yaw(kTurn);
    if (held & 0x4) yaw(-kTurn);
    if (held & 0x40) roll(kTurn);
    if (held & 0x80) roll(-kTurn);
    if (held & 0x10) walk(4);
    if (held & 0x20) walk(-4);
    // calculate runs on every enabled call, even with no key held, so the view and frustum are
    // rebuilt each time.
    calculate();
}
