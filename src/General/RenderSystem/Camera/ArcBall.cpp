// The arc-ball's sphere mapping, drag rotation, rotation matrix and input
// handling.
#include "General/RenderSystem/Camera/ArcBall.h"

#include <cmath>

#include "General/Math/Constants.h"

namespace {

// The identity rotation. It is where every rotation starts and what Reset restores.
const Math3D::quat kIdentity(0, 0, 0, REAL_ONE);
// When this bit is set in msg.keys, touch drags translate instead of rotating.
constexpr uint32_t kTranslateKey = 0x200;

// Converts an integer to 20.12 by shifting it left 12 bits as unsigned, which avoids shifting a
// negative signed value. For example, whole(3) has raw value 12288.
Fixed whole(int n) { return Fixed::fromRaw(static_cast<int32_t>(static_cast<uint32_t>(n) << 12)); }

}  // namespace

ArcBall::ArcBall()
    : rotation(Math3D::mat4::identity()), translation(Math3D::mat4::identity()),
      translationStep(Math3D::mat4::identity()), radius(REAL_ONE), translationRadius(REAL_ONE), step(kIdentity),
      pressRotation(kIdentity), current(kIdentity) {}

// Only the rotation and translation state is cleared. The window offsets, size and last touch
// point are kept.
void ArcBall::Reset() {
    step = pressRotation = current = kIdentity;
    rotation = translation = translationStep = Math3D::mat4::identity();
    dragging = 0;
    radius = REAL_ONE;
    translationRadius = REAL_ONE;
}

// Both window edges are inclusive.
bool ArcBall::inside(int x, int y) const {
    return offsetX <= x && x <= offsetX + width && offsetY <= y && y <= offsetY + height;
}

// Maps the window to [-1, 1] with x mirrored: the left edge gives +1 and the right edge gives -1.
// Down the window, y goes from -1 to +1. The result is then divided by radius. For example, width
// 200, offsetX 0 and sx 50 give (200 - 100) / 200 = 0.5. Inside the unit disc, z lifts the point
// onto the sphere. Outside it, the point is scaled onto the rim and z keeps the value of Fixed():
// x 1.2, y 1.6 gives m 4 and becomes 0.6, 0.8.
void ArcBall::ScreenToVector(Math3D::vec3& out, Fixed sx, Fixed sy) const {
    const Fixed k = REAL_ONE / radius;
    const Fixed w = whole(width), h = whole(height);
    const Fixed x0 = (w - REAL_2_0 * (sx - whole(offsetX))) / w;
    const Fixed y0 = (REAL_2_0 * (sy - whole(offsetY)) - h) / h;
    Fixed x = x0 * k, y = y0 * k, z;
    const Fixed m = x * x + y * y;
    if (m <= REAL_ONE) {
        z = Math3D::sqrt_trunc(REAL_ONE - m);
    } else {
        const Fixed i = REAL_ONE / Math3D::sqrt_trunc(m);
        x = x * i;
        y = y * i;
    }
    out = Math3D::vec3(x, y, z);
}

void ArcBall::Begin(int x, int y) {
    if (!inside(x, y)) return;
    dragging = 1;
    // The drag's rotation is always composed onto the rotation held at the press, not onto the
    // previous move.
    pressRotation = current;
    ScreenToVector(pressPoint, whole(x), whole(y));
}

void ArcBall::Moving(int x, int y) {
    if (!inside(x, y)) return;
    const Math3D::vec3& a = pressPoint;
    Math3D::vec3 b;
    ScreenToVector(b, whole(x), whole(y));
    currentPoint = b;
    // For unit vectors, d = 2(1 + a·b) and s = sqrt(d) = 2 cos(θ/2). The quaternion (a×b / s, s/2)
    // is then the shortest-arc turn from a to b. For a == b, d = 4 and s = 2, which gives the
    // identity. The square root goes through float and double and is rounded to the nearest raw
    // value.
    const Fixed d = (b.x * a.x + b.y * a.y + REAL_ONE + b.z * a.z) * REAL_2_0;
    const double root = std::sqrt(double(float(d.raw()) / 4096.0f)) * 4096.0;
    const Fixed s = Fixed::fromRaw(static_cast<int32_t>(root > 0 ? root + 0.5 : root - 0.5));
    // Opposite points: no shortest arc, the rotation stays.
    if (s == Fixed()) return;
    const Fixed i = REAL_ONE / s;
    const Math3D::vec3 c = Math3D::cross(a, b);
    const Math3D::quat S(c.x * i, c.y * i, c.z * i, REAL_0_5 * s);
    const Math3D::quat& P = pressRotation;
    step = S;
    // Hamilton product S·P: the press rotation followed by the drag's arc. step keeps the arc
    // alone.
    current = Math3D::quat(S.x * P.w + S.w * P.x + S.y * P.z - S.z * P.y,
                           S.y * P.w + P.y * S.w + S.z * P.x - P.z * S.x,
                           S.z * P.w + P.z * S.w + P.y * S.x - S.y * P.x,
                           S.w * P.w - P.x * S.x - S.y * P.y - S.z * P.z);
}

// Rebuilds the rotation member from the current quaternion on every call, assuming it is unit
// length. Elements 3, 7, 11 and 12–14 are zeroed.
Math3D::mat4& ArcBall::GetRotMatrix() {
    const Fixed x = current.x, y = current.y, z = current.z, w = current.w;
    const Fixed x2 = x + x, y2 = y + y, z2 = z + z;
    const Fixed yy = y * y2, zz = z * z2, xx = x2 * x, xy = y2 * x, xz = z2 * x, yz = y * z2;
    const Fixed wx = w * x2, wy = w * y2, wz = w * z2;
    Math3D::mat4& m = rotation;
    m = Math3D::mat4();
    m[0] = REAL_ONE - (yy + zz);
    m[1] = xy + wz;
    m[2] = xz - wy;
    m[4] = xy - wz;
    m[5] = REAL_ONE - (xx + zz);
    m[6] = yz + wx;
    m[8] = xz + wy;
    m[9] = yz - wx;
    m[10] = REAL_ONE - (xx + yy);
    m[15] = REAL_ONE;
    return m;
}

// Translation accumulates along z in element 14. translationStep keeps only the latest delta.
void ArcBall::Walk(Fixed distance) {
    translation[14] += distance;
    translationStep[14] = distance;
}

bool ArcBall::translateDrag(int x, int y) {
    if (!inside(x, y)) return false;
    // The pixel delta is scaled by translationRadius over the window size, then doubled, with x
    // negated. For example, width 200, radius 1 and lastX − x = 50 give sx 0.25 and a step of
    // −0.5. The last point is updated only for points inside the window.
    const Fixed sx = (whole(lastX - x) * translationRadius) / whole(width);
    const Fixed sy = (whole(lastY - y) * translationRadius) / whole(height);
    translationStep[12] = (-REAL_2_0) * sx;
    translation[12] += translationStep[12];
    translationStep[13] = sy * REAL_2_0;
    translation[13] += translationStep[13];
    lastX = x;
    lastY = y;
    return true;
}

bool ArcBall::handle(const InputMessage& msg, uint32_t zoomIn, uint32_t zoomOut) {
    const bool modifier = (msg.keys & kTranslateKey) != 0;
    switch (msg.type) {
    case IMT_KEY_DOWN:
    case IMT_KEY_HOLD:
        // msg.keys must equal the zoom code exactly. Each key-down or hold moves 0.1.
        if (msg.keys == zoomIn) Walk(REAL_0_1);
        else if (msg.keys == zoomOut) Walk(-REAL_0_1);
        else return false;
        return true;
    case IMT_TOUCH_DOWN:
        lastX = msg.x;
        lastY = msg.y;
        if (!modifier) Begin(msg.x, msg.y);
        return true;
    case IMT_TOUCH_UP:
        if (modifier) dragging = 0;
        return true;
    case IMT_TOUCH_DRAG:
        if (modifier) return translateDrag(msg.x, msg.y);
        if (dragging == 1) Moving(msg.x, msg.y);
        return true;
    default:
        return false;
    }
}

// The two entry points differ only in the key codes used for zooming.
bool ArcBall::MsgProcForArtTool(const InputMessage& msg) { return handle(msg, 0x40, 0x80); }
bool ArcBall::MsgProc(const InputMessage& msg) { return handle(msg, 0x10, 0x20); }
