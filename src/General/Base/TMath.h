// tMath: row-vector matrix products and transforms as templates over the
// element type, plus plane helpers. Sums run left to right in the element
// type, with a translation term added last.
#pragma once
#include <cmath>
#include <cstddef>

#include "General/Base/FloatHack.h"

namespace tMath {

// N elements of type T; a plane is tVector<T, 4> (a, b, c, d) for a x + b y + c z + d = 0.
template <class T, size_t N>
struct tVector {
    T v[N];
    T& operator[](size_t i) { return v[i]; }
    const T& operator[](size_t i) const { return v[i]; }
};

namespace detail {
template <class T, size_t N>
void multiply(T (&out)[N][N], const T (&a)[N][N], const T (&b)[N][N]) {
    T r[N][N];
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = 0; j < N; ++j) {
            T s = a[i][0] * b[0][j];
            for (size_t k = 1; k < N; ++k) s = s + a[i][k] * b[k][j];
            r[i][j] = s;
        }
    }
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < N; ++j) out[i][j] = r[i][j];
}

// out[j] = sum over k < In of v[k] m[k][j] (+ m[In][j] when translated), j < Out.
template <class T, size_t M, size_t In, size_t Out>
void transform(T* out, const T* v, const T (&m)[M][M], bool translated) {
    T r[Out];
    for (size_t j = 0; j < Out; ++j) {
        T s = v[0] * m[0][j];
        for (size_t k = 1; k < In; ++k) s = s + v[k] * m[k][j];
        if (translated) s = s + m[In][j];
        r[j] = s;
    }
    for (size_t j = 0; j < Out; ++j) out[j] = r[j];
}
}  // namespace detail

template <class T>
void MatrixMultiply_4x4(T (&out)[4][4], const T (&a)[4][4], const T (&b)[4][4]) { detail::multiply(out, a, b); }
template <class T>
void MatrixMultiply_3x3(T (&out)[3][3], const T (&a)[3][3], const T (&b)[3][3]) { detail::multiply(out, a, b); }
template <class T>
void MatrixMultiply_2x2(T (&out)[2][2], const T (&a)[2][2], const T (&b)[2][2]) { detail::multiply(out, a, b); }

// Point transforms: the vector's missing w is 1 (v[3] of a 4-vector is not read).
template <class T>
void Vector4TransformCoord_4x4(T (&out)[4], const T (&v)[4], const T (&m)[4][4]) {
    detail::transform<T, 4, 3, 4>(out, v, m, true);
}
template <class T>
void Vector3TransformCoord_4x4(T (&out)[3], const T (&v)[3], const T (&m)[4][4]) {
    detail::transform<T, 4, 3, 3>(out, v, m, true);
}
template <class T>
void Vector2TransformCoord_3x3(T (&out)[2], const T (&v)[2], const T (&m)[3][3]) {
    detail::transform<T, 3, 2, 2>(out, v, m, true);
}

// Direction transforms: no translation; out[3] of a 4-vector is left as it was.
template <class T>
void Vector4TransformNormal_4x4(T (&out)[4], const T (&v)[4], const T (&m)[4][4]) {
    detail::transform<T, 4, 3, 3>(out, v, m, false);
}
template <class T>
void Vector3TransformNormal_4x4(T (&out)[3], const T (&v)[3], const T (&m)[4][4]) {
    detail::transform<T, 4, 3, 3>(out, v, m, false);
}
template <class T>
void Vector2TransformNormal_3x3(T (&out)[2], const T (&v)[2], const T (&m)[3][3]) {
    detail::transform<T, 3, 2, 2>(out, v, m, false);
}

namespace detail {
template <class T>
T normalSquare(const tVector<T, 4>& p) { return p[2] * p[2] + (p[1] * p[1] + p[0] * p[0]); }

template <class T>
tVector<T, 4>& scalePlane(tVector<T, 4>& p, T s) {
    for (size_t i = 0; i < 4; ++i) p[i] = p[i] * s;
    return p;
}

// Reciprocal length of n: double precision throughout for double; for float
// the root is taken in double and the reciprocal formed back in float.
inline double inverseLength(double square) { return 1.0 / std::sqrt(square); }
inline float inverseLength(float square) {
    return 1.0f / static_cast<float>(std::sqrt(static_cast<double>(square)));
}
}  // namespace detail

// Scales the plane so that its normal has unit length.
template <class T>
tVector<T, 4>& tPlaneNormalize(tVector<T, 4>& p) {
    T s = T(1) / std::sqrt(detail::normalSquare(p));
    return detail::scalePlane(p, s);
}

// tPlaneNormalize with the fast inverse square root.
inline tVector<float, 4>& tPlaneNormalizeFast(tVector<float, 4>& p) {
    return detail::scalePlane(p, FloatHack::InvSqrt(detail::normalSquare(p)));
}

// The plane through three points, its normal (p1 - p0) x (p2 - p0) of unit length.
template <class T>
tVector<T, 4>& tPlaneFromPoints(tVector<T, 4>& p, const tVector<T, 3>& p0, const tVector<T, 3>& p1,
                                const tVector<T, 3>& p2) {
    T u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    T w[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    T n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    T s = detail::inverseLength(n[2] * n[2] + (n[1] * n[1] + n[0] * n[0]));
    p[0] = s * n[0];
    p[1] = s * n[1];
    p[2] = s * n[2];
    p[3] = -(p[2] * p0[2] + (p[1] * p0[1] + p[0] * p0[0]));
    return p;
}

}  // namespace tMath
