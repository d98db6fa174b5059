// Math3D::Transform: position, per-axis scale and rotation with a cached
// matrix rebuilt on demand (scale first, then rotation, then translation).
#pragma once
#include <cstdint>
#include "General/Math/Math3DMatrix.h"
#include "General/Math/Math3DVector.h"

namespace Math3D {

struct Transform {
    vec3 position;
    vec3 scale{Fixed::fromRaw(4096), Fixed::fromRaw(4096), Fixed::fromRaw(4096)};
    quat rotation{Fixed::fromRaw(0), Fixed::fromRaw(0), Fixed::fromRaw(0), Fixed::fromRaw(4096)};
    mat4 matrix;
    // 1 when the cached matrix must be rebuilt; writers of position, scale
    // or rotation set it themselves.
    int32_t dirty = 1;

    // The cached matrix, rebuilt first when dirty.
    const mat4& get_matrix();
    // Composes a rotation by the given radians about x, y and z into the
    // rotation and marks the transform dirty.
    void rotate(const vec3& angles);
};

}  // namespace Math3D
