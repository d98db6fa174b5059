// Camera: the cull distances from the configuration, the view frustum and
// the sphere test.
#include "RacingEngine/Display/Camera/Camera.h"

#include <cmath>

#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Common/RacingMath.h"

// The fx32 values here carry 12 fractional bits, so 4096 stands for 1.0 and 512 * 4096 for 512.0;
// floatToFx below scales by the same 4096.
const fx32 Camera::sNearPlane = 4096;
const fx32 Camera::sFarPlane = 512 * 4096;

namespace {

// The cull distances of the three far-plane classes, shared by every camera. They stay 0 until the
// first Camera is constructed, and each later constructor reads them again.
fx32 ClipFarPlane_Near = 0;
fx32 ClipFarPlane_Medium = 0;
fx32 ClipFarPlane_Far = 0;

// v x 4096 rounded half away from zero, truncated toward zero.
fx32 floatToFx(float v) { return static_cast<fx32>(v > 0 ? v * 4096.0f + 0.5f : v * 4096.0f - 0.5f); }

// A missing key keeps the value of the key read before it (0 for the first).
void readCullDistances() {
    // The config's current path is saved and put back afterwards, so a caller that set its own
    // path finds it unchanged. For example, 60.0 in the file gives 60 * 4096 + 0.5 = 245760.5,
    // which truncates to 245760, and -0.3 gives -1229.3, which truncates to -1229.
    ConfigFile* config = GetGlobalConfig();
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Camera");
    float v = 0;
    config->getProperty_Float("CullFarPlane_Near", v);
    ClipFarPlane_Near = floatToFx(v);
    config->getProperty_Float("CullFarPlane_Medium", v);
    ClipFarPlane_Medium = floatToFx(v);
    config->getProperty_Float("CullFarPlane_Far", v);
    ClipFarPlane_Far = floatToFx(v);
    config->setCurrentPath(saved.c_str());
}

// Both helpers compute in uint32_t, so a result past the int32_t range wraps instead of being
// signed overflow.
int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

// Degrees times 65536 / 360 gives the index still in fx32; adding 2048 and shifting by 12 rounds
// it to an integer, and the mask wraps a full turn to 0. For example, 45 * 4096 becomes 33554432,
// then 8192 (0x2000); 360 degrees becomes 65536, which masks to 0.
int gCameraAngleIndex(fx32 degrees) {
    const int64_t scaled = static_cast<int64_t>(degrees) * 65536 / 360;
    return static_cast<int>(((scaled + 2048) >> 12) & 0xFFFF);
}

// Type 0 gives the near distance and 1 the medium; any other value gives the far distance.
fx32 Camera::clipFarPlane(int type) {
    return type == 0 ? ClipFarPlane_Near : type == 1 ? ClipFarPlane_Medium : ClipFarPlane_Far;
}

// The default 45-degree view angle gives the sine and cosine here; the constructor also refreshes
// the shared cull distances.
Camera::Camera() {
    const int idx = gCameraAngleIndex(viewAngle);
    sine = gSinIdx(idx);
    cosine = gCosIdx(idx);
    readCullDistances();
}

// Only the sine and cosine are refreshed here; the view matrix and planes are left as they are.
void Camera::calculate() {
    const int idx = gCameraAngleIndex(viewAngle);
    sine = gSinIdx(idx);
    cosine = gCosIdx(idx);
}

// The values are stored as given and the sine and cosine refreshed, so the next updateViewFrustum
// builds the projection from them.
void Camera::setPersp(long fovDegrees, long aspectValue, long nearValue, long farValue) {
    viewAngle = static_cast<fx32>(fovDegrees);
    const int idx = gCameraAngleIndex(viewAngle);
    sine = gSinIdx(idx);
    cosine = gCosIdx(idx);
    aspect = static_cast<fx32>(aspectValue);
    nearDist = static_cast<fx32>(nearValue);
    farDist = static_cast<fx32>(farValue);
}

// For example, a = 3 * 4096, b = 4 * 4096 and d = 10 * 4096 give L = 5; a becomes 2458, b 3277 and
// d 8192. When L is zero the references are not written.
bool FloatNormalize(long& a, long& b, long& d) {
    const float A = static_cast<float>(a) / 4096.0f;
    const float B = static_cast<float>(b) / 4096.0f;
    const float L = std::sqrt(A * A + B * B);
    if (L == 0.0f) return false;
    a = floatToFx(static_cast<float>(a) / 4096.0f / L);
    b = floatToFx(static_cast<float>(b) / 4096.0f / L);
    d = floatToFx(static_cast<float>(d) / 4096.0f / L);
    return true;
}

void Camera::sidePlanesFrom(const MtxFx44& m) { sidePlanesOf(m, planes); }

// Only the x, z and w rows of the matrix (0, 2 and 3) are used, which gives ground-plane planes.
// Near is column 3 plus column 2, right is column 3 minus column 0, and left is column 3 plus
// column 0. Slots 3 to 5 of out are not written.
void Camera::sidePlanesOf(const MtxFx44& m, CameraPlane* out) {
    out[PlaneNear] = {add(m.m[0][3], m.m[0][2]), add(m.m[2][3], m.m[2][2]), add(m.m[3][3], m.m[3][2])};
    out[PlaneRight] = {sub(m.m[0][3], m.m[0][0]), sub(m.m[2][3], m.m[2][0]), sub(m.m[3][3], m.m[3][0])};
    out[PlaneLeft] = {add(m.m[0][3], m.m[0][0]), add(m.m[2][3], m.m[2][0]), add(m.m[3][3], m.m[3][0])};
}

// The 4x3 view is widened over an identity, and the projection takes sine and cosine as they
// stand, so calculate or setPersp must run first.
void Camera::updateViewFrustum() {
    MtxFx44 v;
    MTX_Identity44_(&v);
    MTX_Copy43To44_(&view, &v);
    MTX_PerspectiveW(sine, cosine, aspect, nearDist, farDist, 4096, &projection);
    MTX_Concat44(&v, &projection, &viewProjection);
    CameraPlane raw[6];
    sidePlanesOf(viewProjection, raw);
    const CameraPlane n = raw[PlaneNear];
    // Each far plane is the raw near plane turned round, with its d replaced by the class's cull
    // distance minus the near d. It is normalised below by the same length as near, so the cull
    // distance is divided by that length too.
    for (int c = 0; c < 3; ++c) raw[PlaneFarNear + c] = {sub(0, n.a), sub(0, n.b), sub(clipFarPlane(c), n.d)};
    for (int i = 0; i < 6; ++i) {
        long a = raw[i].a, b = raw[i].b, d = raw[i].d;
        // A plane without direction keeps what it held before.
        if (!FloatNormalize(a, b, d)) continue;
        planes[i] = {static_cast<fx32>(a), static_cast<fx32>(b), static_cast<fx32>(d)};
    }
}

// Only p.x and p.z enter; plane.z holds d. The sums wrap in 32 bits.
fx32 Camera::distanceToPlane(const Vector3Fx& p, const Vector3Fx& plane) {
    return add(add(gMulFx32(plane.x, p.x), gMulFx32(plane.y, p.z)), plane.z);
}

// A sphere is rejected once its signed distance to a plane falls below -radius. For example,
// radius 2 * 4096 and distance -3 * 4096 reject it, while distance -4096 lets it pass that plane.
// The near plane is never tested, and FarPlane_None skips the far test.
Boolean Camera::testSphereInFrustum(const Vector3Fx& centre, long radius, EFarPlaneType type) const {
    const fx32 r = static_cast<fx32>(radius);
    const fx32 minus = sub(0, r);
    if (distanceToPlane(centre, planeVector(PlaneRight)) < minus) return False;
    if (distanceToPlane(centre, planeVector(PlaneLeft)) < minus) return False;
    switch (type) {
        case FarPlane_Near: return distanceToPlane(centre, planeVector(PlaneFarNear)) >= minus ? True : False;
        case FarPlane_Medium: return distanceToPlane(centre, planeVector(PlaneFarMedium)) >= minus ? True : False;
        case FarPlane_Far: return distanceToPlane(centre, planeVector(PlaneFarFar)) >= minus ? True : False;
        case FarPlane_None: return True;
    }
    // Only a type outside the four enum values gets here.
    QZK_ASSERT_MSG(0, "0");
    return False;
}
