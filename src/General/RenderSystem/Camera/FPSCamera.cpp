// The developer camera's moves, turns, look-at and projection matrices and
// its touch handler.
#include "General/RenderSystem/Camera/FPSCamera.h"

#include <cmath>

#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"

namespace {

// The default axes: right +x, up +y, look +z.
const Math3D::vec3 kRight(REAL_ONE, 0, 0);
const Math3D::vec3 kUp(0, REAL_ONE, 0);
const Math3D::vec3 kLook(0, 0, REAL_ONE);

// R v with R given by its three rows.
Math3D::vec3 apply(const Math3D::vec3 (&r)[3], const Math3D::vec3& v) {
    return {Math3D::dot(r[0], v), Math3D::dot(r[1], v), Math3D::dot(r[2], v)};
}

// Rounds half away from zero to 20.12. For example, 0.5 gives raw 2048, and 1.0 gives 4096.
Fixed roundToFixed(double v) {
    const double scaled = v * 4096.0;
    return Fixed::fromRaw(static_cast<int32_t>(scaled > 0 ? scaled + 0.5 : scaled - 0.5));
}

}  // namespace

// Builds a rotation matrix about the normalised copy of the axis (Rodrigues' formula) and applies
// it to both vectors. Because the same matrix turns a and b, two perpendicular unit vectors stay
// perpendicular. The caller's axis is not changed.
void RotateAboutAxis(const Math3D::vec3& axis, Fixed angle, Math3D::vec3& a, Math3D::vec3& b) {
    Math3D::vec3 k = axis;
    k.normalize();
    const Fixed degrees = angle * PI_INVDIV_180;
    const Fixed c = cos_degree(degrees), s = sin_degree(degrees), t = REAL_ONE - c;
    const Fixed xx = k.x * k.x, yy = k.y * k.y, zz = k.z * k.z;
    const Fixed xy = k.x * k.y, xz = k.x * k.z, yz = k.y * k.z;
    const Math3D::vec3 r[3] = {{c + t * xx, t * xy - s * k.z, t * xz + s * k.y},
                               {t * xy + s * k.z, c + t * yy, t * yz - s * k.x},
                               {t * xz - s * k.y, t * yz + s * k.x, c + t * zz}};
    a = apply(r, a);
    b = apply(r, b);
}

// position starts at the zero vector and dragScale at 1.
FPSCamera::FPSCamera(CameraType t)
    : type(t), dragScale(REAL_ONE), view(Math3D::mat4::identity()), projection(Math3D::mat4::identity()),
      right(kRight), up(kUp), look(kLook) {}

// Only the axes and touch state are reset. Position, matrices and type stay.
void FPSCamera::Reset() {
    dragStep = lastTouch = currentTouch = Math3D::vec2();
    right = kRight;
    up = kUp;
    look = kLook;
}

// A land object keeps its height, so walking along a tilted look vector stays level. For example,
// look (0, 0.6, 0.8) and distance 10 change only z, by 8.
void FPSCamera::move(const Math3D::vec3& axis, Fixed distance) {
    position.x += axis.x * distance;
    if (type != LANDOBJECT) position.y += axis.y * distance;
    position.z += axis.z * distance;
}

void FPSCamera::Fly(Fixed distance) {
    if (type == AIRCRAFT) position = position + up * distance;
}

void FPSCamera::Strafe(Fixed distance) { move(right, distance); }

// After a right-handed lookAt, look points from the target towards the eye. Negating the distance
// keeps positive walks moving towards the target.
void FPSCamera::Walk(Fixed distance) { move(look, walkInversion != 0 ? -distance : distance); }

void FPSCamera::Pitch(Fixed angle) { RotateAboutAxis(right, angle, up, look); }

// A land object turns about the world y axis using libm cos and sin on the radian angle. Right and
// look stay horizontal and up is untouched. An aircraft turns about its own up vector. Other types
// do not turn.
void FPSCamera::Yaw(Fixed angle) {
    if (type == LANDOBJECT) {
        const double a = double(float(angle.raw()) / 4096.0f);
        const Fixed c = roundToFixed(std::cos(a)), s = roundToFixed(std::sin(a));
        const Math3D::vec3 r[3] = {{c, 0, s}, {0, REAL_ONE, 0}, {-s, 0, c}};
        right = apply(r, right);
        look = apply(r, look);
    } else if (type == AIRCRAFT) {
        RotateAboutAxis(up, angle, right, look);
    }
}

void FPSCamera::Roll(Fixed angle) {
    if (type == AIRCRAFT) RotateAboutAxis(look, angle, right, up);
}

// Each setter normalises only the axis it sets. The other axes are not re-orthogonalised against
// it.
void FPSCamera::SetRightDir(const Math3D::vec3& v) { (right = v).normalize(); }
void FPSCamera::SetUpDir(const Math3D::vec3& v) { (up = v).normalize(); }
void FPSCamera::SetLookDir(const Math3D::vec3& v) { (look = v).normalize(); }
void FPSCamera::SetLookAt(const Math3D::vec3& target) { (look = target - position).normalize(); }

// With rebuild 0, the cached matrix is returned as is. Otherwise column c holds axis c and element
// 12+c holds −dot(axis, position). For example, position (0, 0, 5) with look (0, 0, 1) gives
// element 14 = −5.
Math3D::mat4& FPSCamera::GetViewMatrix(int rebuild) {
    if (rebuild == 0) return view;
    view = Math3D::mat4::identity();
    const Math3D::vec3* axes[3] = {&right, &up, &look};
    for (int c = 0; c < 3; ++c) {
        view[c] = axes[c]->x;
        view[4 + c] = axes[c]->y;
        view[8 + c] = axes[c]->z;
        view[12 + c] = -Math3D::dot(*axes[c], position);
    }
    return view;
}

// right comes from the member up crossed with the new look. up is then rebuilt from look × right,
// so the three axes end orthonormal.
Math3D::mat4& FPSCamera::lookAt(const Math3D::vec3& eye, const Math3D::vec3& target, bool rightHanded) {
    walkInversion = rightHanded ? 1 : 0;
    position = eye;
    (look = rightHanded ? eye - target : target - eye).normalize();
    (right = Math3D::cross(up, look)).normalize();
    up = Math3D::cross(look, right);
    return GetViewMatrix(1);
}

// The up argument is ignored. lookAt uses the camera's current up vector.
Math3D::mat4& FPSCamera::SetViewMatrixLH(const Math3D::vec3& eye, const Math3D::vec3& target, const Math3D::vec3&) {
    return lookAt(eye, target, false);
}

Math3D::mat4& FPSCamera::SetViewMatrixRH(const Math3D::vec3& eye, const Math3D::vec3& target, const Math3D::vec3&) {
    return lookAt(eye, target, true);
}

// ys = cot(fov/2) and xs = ys / aspect. For example, fov π/2 gives a half angle of 45°, so ys is
// 1, and with aspect 2, xs is 0.5.
Math3D::mat4& FPSCamera::setProjection(Variant variant, Fixed fov, Fixed aspect, Fixed zn, Fixed zf) {
    const Fixed halfDegrees = (fov * REAL_0_5) * PI_INVDIV_180;
    // These checks keep the divisions defined: a half angle of 90° (cosine 0), aspect 0, near
    // equal to far, or a tangent of 0.
    if (cos_degree(halfDegrees) == Fixed() || aspect == Fixed() || zn == zf) return projection;
    const Fixed t = tan_degree(halfDegrees);
    if (t == Fixed()) return projection;
    const Fixed ys = REAL_ONE / t;
    const Fixed xs = ys / aspect;
    Math3D::mat4 p;
    p[0] = xs;
    p[5] = ys;
    switch (variant) {
    case Variant::LH:
        // Maps depth zn..zf to 0..1 after division by w = z. For example, zn 1 and zf 3 give p10
        // 1.5 and p14 −1.5, so z = 3 gives (4.5 − 1.5) / 3 = 1.
        p[10] = zf / (zf - zn);
        p[14] = (-p[10]) * zn;
        p[11] = REAL_ONE;
        break;
    case Variant::RH:
        p[10] = zf / (zn - zf);
        p[14] = p[10] * zn;
        p[11] = -REAL_ONE;
        break;
    case Variant::LH_OGL:
    case Variant::RH_OGL: {
        // The OpenGL-style forms map depth zn..zf to −1..1 instead.
        const Fixed k = REAL_ONE / (zf - zn);
        p[10] = variant == Variant::LH_OGL ? (zn + zf) * k : (-(zf + zn)) * k;
        p[14] = k * (-((REAL_2_0 * zf) * zn));
        p[11] = variant == Variant::LH_OGL ? REAL_ONE : -REAL_ONE;
        break;
    }
    }
    projection = p;
    return projection;
}

Math3D::mat4& FPSCamera::SetProjMatrixLH(Fixed fov, Fixed aspect, Fixed zn, Fixed zf) {
    return setProjection(Variant::LH, fov, aspect, zn, zf);
}
Math3D::mat4& FPSCamera::SetProjMatrixRH(Fixed fov, Fixed aspect, Fixed zn, Fixed zf) {
    return setProjection(Variant::RH, fov, aspect, zn, zf);
}
Math3D::mat4& FPSCamera::SetProjMatrixLH_OGL(Fixed fov, Fixed aspect, Fixed zn, Fixed zf) {
    return setProjection(Variant::LH_OGL, fov, aspect, zn, zf);
}
Math3D::mat4& FPSCamera::SetProjMatrixRH_OGL(Fixed fov, Fixed aspect, Fixed zn, Fixed zf) {
    return setProjection(Variant::RH_OGL, fov, aspect, zn, zf);
}

bool FPSCamera::FpsCameraProc(const InputMessage& msg) {
    // Touch coordinates are converted to 20.12 by multiplying by 4096.
    const Math3D::vec2 point(Fixed::fromRaw(int32_t(msg.x) * 4096), Fixed::fromRaw(int32_t(msg.y) * 4096));
    if (msg.type == IMT_TOUCH_DOWN) {
        currentTouch = lastTouch = point;
        return true;
    }
    if (msg.type != IMT_TOUCH_DRAG) return false;
    currentTouch = point;
    dragStep = Math3D::vec2((currentTouch.x - lastTouch.x) * dragScale, (currentTouch.y - lastTouch.y) * dragScale);
    const Fixed dx = walkInversion != 0 ? -dragStep.x : dragStep.x;
    const Fixed dy = walkInversion != 0 ? -dragStep.y : dragStep.y;
    // Vertical drags pitch about the camera's right axis. Horizontal drags turn about world up,
    // not the camera's up, and right is then rebuilt from up × look.
    if (dragStep.y != Fixed()) Pitch(dy * PI_DIV_180);
    if (dragStep.x != Fixed()) RotateAboutAxis(kUp, dx * PI_DIV_180, up, look);
    right = Math3D::cross(up, look);
    // Each drag uses only the movement since the previous message.
    lastTouch = currentTouch;
    return true;
}
