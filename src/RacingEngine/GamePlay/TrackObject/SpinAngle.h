// SpinAngle: the turn of a spinning object (the coin box, the mango's
// background) in fx32 degrees, kept within [0, 360.0) so that it never
// outgrows the GL and 16-bit angle ranges however long the race runs.
#pragma once
#include "General/Math/FxTypes.h"

namespace SpinAngle {

// angle turned on by dt x degreesPerSecond (the rounded, saturating fx32
// product), brought back within one turn.
fx32 advance(fx32 angle, fx32 dt, fx32 degreesPerSecond);

}  // namespace SpinAngle
