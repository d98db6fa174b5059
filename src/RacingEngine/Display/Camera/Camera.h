// Camera: projection values, eye, view and view-projection matrices and the
// six planes of the ground-plane (x, z) view frustum, with the sphere test
// that the track, karts, track objects and decorations use to skip drawing.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Common/Vector3Fx.h"

class TrackSection;

// Which far plane the sphere test uses: 0 near class, 1 medium, 2 far,
// 3 none.
enum EFarPlaneType { FarPlane_Near = 0, FarPlane_Medium = 1, FarPlane_Far = 2, FarPlane_None = 3 };

// One ground-plane frustum plane: a point (x, z) lies at a x + b z + d.
struct CameraPlane {
    fx32 a, b, d;
};

class Camera {
public:
    static const fx32 sNearPlane;  // 1.0
    static const fx32 sFarPlane;   // 512.0

    // Plane slots.
    enum { PlaneNear = 0, PlaneRight = 1, PlaneLeft = 2, PlaneFarNear = 3, PlaneFarMedium = 4, PlaneFarFar = 5 };

    Camera();
    virtual ~Camera() = default;
    virtual void processInput() {}
    // Sine and cosine of the view angle.
    virtual void calculate();

    void setPersp(long fovDegrees, long aspect, long nearDist, long farDist);
    void setPosition(VecFx32 p) { position = p; }
    // Projection, view-projection and the six planes from the view matrix.
    void updateViewFrustum();
    // Non-zero when the sphere may be seen (side planes, then the far plane
    // of the class).
    Boolean testSphereInFrustum(const Vector3Fx& centre, long radius, EFarPlaneType type) const;
    // a (x) p.x + b (x) p.z + d with plane = (a, b, d).
    static fx32 distanceToPlane(const Vector3Fx& p, const Vector3Fx& plane);
    Vector3Fx planeVector(int slot) const { return Vector3Fx(planes[slot].a, planes[slot].b, planes[slot].d); }

    // The cull distances of the far-plane classes, as the last constructor read them.
    static fx32 clipFarPlane(int type);

    TrackSection* section = nullptr;
    int32_t sine = 0, cosine = 0;
    fx32 viewAngle = 45 * 4096;
    fx32 aspect = 5461;
    fx32 nearDist = 4096;
    fx32 farDist = 512 * 4096;
    MtxFx44 projection{};
    VecFx32 position{0, 0, 0};
    VecFx32 target{0, 0, 0};
    VecFx32 up{0, 4096, 0};
    MtxFx43 view{};
    MtxFx44 viewProjection{};
    CameraPlane planes[6]{};

protected:
    // Planes 0 to 2 of the matrix m, unnormalised.
    void sidePlanesFrom(const MtxFx44& m);
    static void sidePlanesOf(const MtxFx44& m, CameraPlane* out);
};

// Normalises (a, b) to unit length in single precision and scales d alike;
// a plane with a = b = 0 has no direction and is left unchanged (false).
bool FloatNormalize(long& a, long& b, long& d);

// The 16-bit angle index of fx32 degrees (wraps at a full turn).
int gCameraAngleIndex(fx32 degrees);
