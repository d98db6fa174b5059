// The framework's Fixed matrices: mat3 (row-major 3x3) and mat4 (row-major
// 4x4 for row vectors, translation in elements 12 to 14), the 4x4 product
// with each term rounded on its own, and the rotation-matrix-to-quaternion
// conversion (which reads its mat3 in the column-vector convention).
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

namespace Math3D {

struct mat3 {
    Fixed m[9];
    constexpr mat3() = default;
    Fixed& operator[](int i) { return m[i]; }
    const Fixed& operator[](int i) const { return m[i]; }
    Fixed& operator()(int r, int c) { return m[3 * r + c]; }
    const Fixed& operator()(int r, int c) const { return m[3 * r + c]; }
    constexpr bool operator==(const mat3&) const = default;
    static mat3 identity();
};

struct mat4 {
    Fixed m[16];
    constexpr mat4() = default;
    Fixed& operator[](int i) { return m[i]; }
    const Fixed& operator[](int i) const { return m[i]; }
    Fixed& operator()(int r, int c) { return m[4 * r + c]; }
    const Fixed& operator()(int r, int c) const { return m[4 * r + c]; }
    constexpr bool operator==(const mat4&) const = default;
    static mat4 identity();
};

// C = a x b (a applied first); every product rounded, sums wrap.
mat4 mul(const mat4& a, const mat4& b);

// Quaternion of the rotation m, read in the column-vector convention.
void mat3_to_quat(quat& out, const mat3& m);

}  // namespace Math3D
