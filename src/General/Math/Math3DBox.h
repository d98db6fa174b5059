// Math3D::aabb and aabb2: axis-aligned boxes of Fixed values (minimum x, y,
// z, then maximum x, y, z) and the setter that orders each pair.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

namespace Math3D {

struct aabb {
    Fixed minX, minY, minZ, maxX, maxY, maxZ;
    constexpr bool operator==(const aabb&) const = default;
    // Each axis takes the smaller of its pair as minimum, the larger as maximum.
    void set(const Fixed& x1, const Fixed& y1, const Fixed& x2, const Fixed& y2, const Fixed& z1, const Fixed& z2) {
        minX = x1 < x2 ? x1 : x2;
        maxX = x1 < x2 ? x2 : x1;
        minY = y1 < y2 ? y1 : y2;
        maxY = y1 < y2 ? y2 : y1;
        minZ = z1 < z2 ? z1 : z2;
        maxZ = z1 < z2 ? z2 : z1;
    }
};

struct aabb2 {
    vec2 min;
    vec2 max;
};

}  // namespace Math3D
