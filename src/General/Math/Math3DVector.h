// The framework's Fixed vectors and records (Math3D::vec2, vec3, vec4,
// quat, plane, triangle3) with their component-wise operations, dot and
// cross products (each product rounded on its own), the single-precision
// length and normalisations, and the truncated fixed-point square root.
#pragma once
#include <cstdint>
#include "General/Math/Fixed.h"

namespace Math3D {

struct vec2 {
    Fixed x, y;
    constexpr vec2() = default;
    constexpr vec2(Fixed x_, Fixed y_) : x(x_), y(y_) {}
    constexpr bool operator==(const vec2&) const = default;
    // In place, entirely in single precision; a vector shorter than 1e-6
    // stays unchanged.
    vec2& normalize();
};

struct vec3 {
    Fixed x, y, z;
    constexpr vec3() = default;
    constexpr vec3(Fixed x_, Fixed y_, Fixed z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const vec3&) const = default;
    // Length through single precision, converted back rounding half away from zero.
    Fixed length() const;
    // In place: each component times quotient(ONE, length); unchanged when
    // the length is below one raw unit.
    vec3& normalize();
};

struct vec4 {
    Fixed x, y, z, w;
    constexpr vec4() = default;
    constexpr vec4(Fixed x_, Fixed y_, Fixed z_, Fixed w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const vec4&) const = default;
};

// Rotation quaternion: (x, y, z) the vector part, w the scalar part.
struct quat {
    Fixed x, y, z, w;
    constexpr quat() = default;
    constexpr quat(Fixed x_, Fixed y_, Fixed z_, Fixed w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const quat&) const = default;
    // Component 0 is x, 1 is y, 2 is z, 3 is w.
    Fixed& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    const Fixed& operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
};

// The points p with dot(normal, p) = d; signed distance dot(normal, p) - d.
struct plane {
    vec3 normal;
    Fixed d;
};

struct triangle3 {
    vec3 V0, V1, V2;
};

inline constexpr vec2 operator+(const vec2& a, const vec2& b) { return {a.x + b.x, a.y + b.y}; }
inline constexpr vec2 operator-(const vec2& a, const vec2& b) { return {a.x - b.x, a.y - b.y}; }
inline constexpr vec2 operator-(const vec2& a) { return {-a.x, -a.y}; }
inline constexpr vec2 operator*(const vec2& a, Fixed s) { return {a.x * s, a.y * s}; }
inline constexpr Fixed dot(const vec2& a, const vec2& b) { return a.x * b.x + a.y * b.y; }

inline constexpr vec3 operator+(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline constexpr vec3 operator-(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline constexpr vec3 operator-(const vec3& a) { return {-a.x, -a.y, -a.z}; }
inline constexpr vec3 operator*(const vec3& a, Fixed s) { return {a.x * s, a.y * s, a.z * s}; }
inline constexpr Fixed dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr vec3 cross(const vec3& a, const vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline constexpr vec4 operator+(const vec4& a, const vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline constexpr vec4 operator-(const vec4& a, const vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline constexpr vec4 operator-(const vec4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline constexpr vec4 operator*(const vec4& a, Fixed s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline constexpr Fixed dot(const vec4& a, const vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Free forms of the length and normalisations.
inline Fixed length(const vec3& v) { return v.length(); }
inline vec3 normalize(vec3 v) { return v.normalize(); }
inline vec2 normalize(vec2 v) { return v.normalize(); }

// Square root rounded toward zero: the largest raw s with s s <= X 4096 for
// 0 <= X < 65536.0; X is taken as an unsigned 32-bit value after << 4.
Fixed sqrt_trunc(Fixed x);

}  // namespace Math3D
