// Math3D::Transform: rebuilding the cached matrix from scale, rotation and
// position, and composing Euler-angle rotations into the quaternion.
#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"
#include "General/Math/Math3DTransform.h"

namespace Math3D {

namespace {

// Rotation matrix of the quaternion (row-vector convention), last row (0, 0, 0, ONE).
mat4 rotationMatrix(const quat& q) {
    const Fixed x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const Fixed xx = q.x * x2, yy = y2 * q.y, zz = z2 * q.z;
    const Fixed xy = q.x * y2, xz = q.x * z2, yz = z2 * q.y;
    const Fixed wx = q.w * x2, wy = q.w * y2, wz = z2 * q.w;
    mat4 r;
    r(0, 0) = REAL_ONE - yy - zz;
    r(0, 1) = xy + wz;
    r(0, 2) = xz - wy;
    r(1, 0) = xy - wz;
    r(1, 1) = REAL_ONE - xx - zz;
    r(1, 2) = yz + wx;
    r(2, 0) = xz + wy;
    r(2, 1) = yz - wx;
    r(2, 2) = REAL_ONE - xx - yy;
    r(3, 3) = REAL_ONE;
    return r;
}

}  // namespace

const mat4& Transform::get_matrix() {
    if (dirty == 0) return matrix;
    mat4 s;
    s(0, 0) = scale.x;
    s(1, 1) = scale.y;
    s(2, 2) = scale.z;
    s(3, 3) = REAL_ONE;
    matrix = mul(s, rotationMatrix(rotation));
    matrix[12] = matrix[12] + position.x;
    matrix[13] = matrix[13] + position.y;
    matrix[14] = matrix[14] + position.z;
    dirty = 0;
    return matrix;
}

void Transform::rotate(const vec3& angles) {
    const Fixed dx = angles.x * PI_INVDIV_180, dy = angles.y * PI_INVDIV_180, dz = angles.z * PI_INVDIV_180;
    const Fixed cx = cos_degree(dx), sx = sin_degree(dx);
    const Fixed cy = cos_degree(dy), sy = sin_degree(dy);
    const Fixed cz = cos_degree(dz), sz = sin_degree(dz);

    // M = Rz Rx Ry, each product rounded where it is written.
    mat3 m;
    m(0, 0) = cz * cy + sx * (sy * sz);
    m(0, 1) = cx * sz;
    m(0, 2) = sx * (sz * cy) + (-cz) * sy;
    m(1, 0) = (-cy) * sz + (cz * sx) * sy;
    m(1, 1) = cz * cx;
    m(1, 2) = sy * sz + (cz * sx) * cy;
    m(2, 0) = sy * cx;
    m(2, 1) = -sx;
    m(2, 2) = cx * cy;

    // mat3_to_quat reads M in the column-vector convention, so r is the
    // inverse of M's row-vector rotation; it is composed unchanged.
    quat r;
    mat3_to_quat(r, m);
    const quat q = rotation;
    quat n;
    n.x = r.w * q.x + q.w * r.x + r.y * q.z - q.y * r.z;
    n.y = q.w * r.y + q.y * r.w + r.z * q.x - r.x * q.z;
    n.z = r.w * q.z + q.w * r.z + q.y * r.x - r.y * q.x;
    n.w = q.w * r.w - r.x * q.x - q.y * r.y - r.z * q.z;
    rotation = n;
    dirty = 1;
}

}  // namespace Math3D
