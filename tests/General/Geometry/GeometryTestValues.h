// Short spellings of fixed-point values and shapes shared by the geometry
// tests: raw numbers as Fixed, vectors and boxes from raw components.
#pragma once
#include <cstdint>

#include "General/Geometry/Math3DShapes.h"
#include "General/Math/Fixed.h"

namespace geomtest {

constexpr int32_t ONE = 4096;
inline Fixed R(int32_t raw) { return Fixed::fromRaw(raw); }
inline Math3D::vec3 V(int32_t x, int32_t y, int32_t z) { return Math3D::vec3(R(x), R(y), R(z)); }
inline Math3D::vec2 V2(int32_t x, int32_t y) { return Math3D::vec2(R(x), R(y)); }
inline Math3D::aabb2 box2(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return Math3D::aabb2{V2(x0, y0), V2(x1, y1)};
}

}  // namespace geomtest
