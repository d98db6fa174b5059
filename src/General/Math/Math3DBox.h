// Math3D::aabb and aabb2: the axis-aligned boxes of Fixed values, 3D
// {min, max} and 2D {min, max}. The one definition of both: the display
// lists build their bounds with aabb::set (defined here), and the other
// shapes and the overlap tests (General/Geometry/Math3DShapes.h) define the
// boxes' remaining operations.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

namespace Math3D {

struct lineSeg2;

struct aabb {
    vec3 min, max;

    static const uint16_t* const Faces_indices;

    constexpr bool operator==(const aabb&) const = default;
    // Orders each pair: min gets the smaller, max the larger value.
    void set(const Fixed& x0, const Fixed& y0, const Fixed& x1, const Fixed& y1, const Fixed& z0, const Fixed& z1) {
        min = vec3(x1 < x0 ? x1 : x0, y1 < y0 ? y1 : y0, z1 < z0 ? z1 : z0);
        max = vec3(x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0, z0 < z1 ? z1 : z0);
    }
    // Same centre, half-extents times k (a negative k stays a valid box).
    aabb scaling(Fixed k) const;
    // The box enclosing all n boxes; with n = 0 min is REAL_MIN and max REAL_MAX.
    static aabb coumputeAabb(const aabb* boxes, unsigned n);
};

struct aabb2 {
    vec2 min, max;

    // Inclusive overlap: boxes that share an edge overlap.
    bool intersectFast(const aabb2& other) const;
    bool intersectDetail(const aabb2& other, Fixed* dx, Fixed* dy, unsigned* flags) const;
    bool intersectFast(const lineSeg2& seg) const;
    bool intersectDetail(const lineSeg2& seg, vec2* normal, vec2* axis, Fixed* depthN, Fixed* depthAxis) const;
};

}  // namespace Math3D
