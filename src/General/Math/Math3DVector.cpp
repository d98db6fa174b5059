// Lengths and normalisation of the Math3D vectors (through single
// precision, converted back rounding half away from zero) and the
// truncated fixed-point square root.
#include <cmath>

#include "General/Math/Constants.h"
#include "General/Math/FxSqrt.h"
#include "General/Math/Math3DVector.h"

namespace Math3D {

Fixed vec3::length() const {
    const float fx = x.toFloat(), fy = y.toFloat(), fz = z.toFloat();
    float sum = fx * fx;
    sum = sum + fy * fy;
    sum = sum + fz * fz;
    return Fixed(std::sqrt(sum));
}

vec3& vec3::normalize() {
    const Fixed len = length();
    if (len >= EPSILON) {
        const Fixed q = REAL_ONE / len;
        x = x * q;
        y = y * q;
        z = z * q;
    }
    return *this;
}

vec2& vec2::normalize() {
    const float fx = x.toFloat(), fy = y.toFloat();
    const float len = std::sqrt(fx * fx + fy * fy);
    if (len < 1e-6f) return *this;
    const float inv = 1.0f / len;
    x = Fixed(fx * inv);
    y = Fixed(fy * inv);
    return *this;
}

Fixed sqrt_trunc(Fixed x) {
    const uint32_t v = static_cast<uint32_t>(x.raw()) << 4;
    const uint64_t root = fxsqrt::isqrt64(static_cast<uint64_t>(v) << 16);
    return Fixed::fromRaw(static_cast<fx32>(root >> 4));
}

}  // namespace Math3D
