// The Math3D 4x4 product (every product rounded on its own, wrapping sums)
// and the conversion of a rotation matrix to a quaternion.
#include "General/Math/Constants.h"
#include "General/Math/Math3DMatrix.h"

namespace Math3D {

mat3 mat3::identity() {
    mat3 m;
    m.m[0] = m.m[4] = m.m[8] = REAL_ONE;
    return m;
}

mat4 mat4::identity() {
    mat4 m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = REAL_ONE;
    return m;
}

mat4 mul(const mat4& a, const mat4& b) {
    mat4 c;
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            c(r, col) = a(r, 0) * b(0, col) + a(r, 1) * b(1, col) + a(r, 2) * b(2, col) + a(r, 3) * b(3, col);
    return c;
}

void mat3_to_quat(quat& out, const mat3& m) {
    const Fixed tr = m(0, 0) + m(1, 1) + m(2, 2);
    // Positive-trace branch. Example identity: tr = 3.0, s = sqrt(4.0) = 2.0, w = 1.0 and sInv =
    // 0.25; the zero off-diagonal differences give (0, 0, 0, 1).
    if (tr > REAL_ZERO) {
        const Fixed s = sqrt_trunc(tr + REAL_ONE);
        out.w = REAL_ONE_HALF * s;
        const Fixed sInv = REAL_ONE_HALF / s;
        out.x = (m(2, 1) - m(1, 2)) * sInv;
        out.y = (m(0, 2) - m(2, 0)) * sInv;
        out.z = (m(1, 0) - m(0, 1)) * sInv;
        return;
    }
    // Otherwise the largest diagonal element i picks the component taken from the root, with j and
    // k the next two axes in cyclic order.
    static const int next[3] = {1, 2, 0};
    int i = 0;
    if (m(0, 0) < m(1, 1)) i = 1;
    if (m(i, i) < m(2, 2)) i = 2;
    const int j = next[i], k = next[j];
    const Fixed s = sqrt_trunc(m(i, i) - m(j, j) - m(k, k) + REAL_ONE);
    out[i] = REAL_ONE_HALF * s;
    // A zero root leaves the other three components zero instead of dividing by zero.
    const Fixed sInv = (s != REAL_ZERO) ? REAL_ONE_HALF / s : REAL_ZERO;
    out.w = (m(k, j) - m(j, k)) * sInv;
    out[j] = (m(j, i) + m(i, j)) * sInv;
    out[k] = (m(k, i) + m(i, k)) * sInv;
}

}  // namespace Math3D
