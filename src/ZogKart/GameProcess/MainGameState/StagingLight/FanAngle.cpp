// The fan widgets' angle helpers.
#include "ZogKart/GameProcess/MainGameState/StagingLight/FanAngle.h"

#include "General/Math/FxTrig.h"

namespace StagingLight {

namespace {
const Fixed PI_DIV_180 = Fixed::fromRaw(71);
const Fixed PI_INVDIV_180 = Fixed::fromRaw(234684);
}  // namespace

// Degrees go to radians and back through two rounded products, so 45 degrees (raw 184320) comes
// back as raw 183060 before the tangent sees it.
Fixed ThroughRadians(Fixed degrees) { return FxMul(FxMul(degrees, PI_DIV_180), PI_INVDIV_180); }
Fixed FanTan(Fixed degrees) { return tan_degree(ThroughRadians(degrees)); }
Fixed FanCot(Fixed degrees) { return cot_degree(ThroughRadians(degrees)); }

}  // namespace StagingLight
