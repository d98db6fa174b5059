// FPSCamera: the developer viewers' free camera: a position with right, up
// and look axes, a view matrix and a perspective projection in 20.12, moved
// along and turned about its axes and by touch drags.
#pragma once
#include <cstdint>

#include "General/InputSystem/InputMessage.h"
#include "General/Math/Fixed.h"
#include "General/Math/Math3DMatrix.h"
#include "General/Math/Math3DVector.h"

class FPSCamera {
public:
    enum CameraType : int32_t { LANDOBJECT = 0, AIRCRAFT = 1 };

    FPSCamera() : FPSCamera(AIRCRAFT) {}
    explicit FPSCamera(CameraType type);

    void Reset();
    void Fly(Fixed distance);
    void Strafe(Fixed distance);
    void Walk(Fixed distance);
    void Pitch(Fixed angle);
    void Yaw(Fixed angle);
    void Roll(Fixed angle);

    void SetRightDir(const Math3D::vec3& v);
    void SetUpDir(const Math3D::vec3& v);
    void SetLookDir(const Math3D::vec3& v);
    void SetLookAt(const Math3D::vec3& target);

    Math3D::mat4& GetViewMatrix(int rebuild);
    // Look-at set-up with the camera's current up vector as the up hint.
    Math3D::mat4& SetViewMatrixLH(const Math3D::vec3& eye, const Math3D::vec3& target, const Math3D::vec3& up);
    Math3D::mat4& SetViewMatrixRH(const Math3D::vec3& eye, const Math3D::vec3& target, const Math3D::vec3& up);

    // Perspective projections (vertical field of view in radians, aspect,
    // near, far). Arguments without a projection (a half angle whose cosine
    // or tangent is 0, aspect 0, near equal to far) leave the matrix as it was.
    Math3D::mat4& SetProjMatrixLH(Fixed fov, Fixed aspect, Fixed zn, Fixed zf);
    Math3D::mat4& SetProjMatrixRH(Fixed fov, Fixed aspect, Fixed zn, Fixed zf);
    Math3D::mat4& SetProjMatrixLH_OGL(Fixed fov, Fixed aspect, Fixed zn, Fixed zf);
    Math3D::mat4& SetProjMatrixRH_OGL(Fixed fov, Fixed aspect, Fixed zn, Fixed zf);

    // Touch down and drag turn the camera; true for those two.
    bool FpsCameraProc(const InputMessage& msg);

    CameraType type;
    Fixed dragScale;
    Math3D::vec2 dragStep;
    Math3D::vec2 lastTouch;
    Math3D::vec2 currentTouch;
    Math3D::mat4 view;
    Math3D::mat4 projection;
    Math3D::vec3 right, up, look;
    Math3D::vec3 position;
    int32_t walkInversion = 0;

private:
    enum class Variant { LH, RH, LH_OGL, RH_OGL };
    Math3D::mat4& setProjection(Variant variant, Fixed fov, Fixed aspect, Fixed zn, Fixed zf);
    Math3D::mat4& lookAt(const Math3D::vec3& eye, const Math3D::vec3& target, bool rightHanded);
    void move(const Math3D::vec3& axis, Fixed distance);
};

// Turns a and b about the axis by angle radians (degree tables).
void RotateAboutAxis(const Math3D::vec3& axis, Fixed angle, Math3D::vec3& a, Math3D::vec3& b);
