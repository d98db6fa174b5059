// Helpers of the fan widgets: the rounded fx32 product, the half of a value,
// and the tangent and cotangent of fx32 degrees taken through radians and
// back first, so that they see the same rounded angle as the picture's
// border points were made for.
#pragma once
#include "General/Math/Fixed.h"

namespace StagingLight {

// (a x b + 2048) >> 12 in 64 bits.
inline Fixed FxMul(Fixed a, Fixed b) { return a * b; }
inline Fixed Half(Fixed t) { return FxMul(t, Fixed::fromRaw(2048)); }
// d' = (d x pi / 180) x 180 / pi, each product rounded.
Fixed ThroughRadians(Fixed degrees);
Fixed FanTan(Fixed degrees);
Fixed FanCot(Fixed degrees);

}  // namespace StagingLight
