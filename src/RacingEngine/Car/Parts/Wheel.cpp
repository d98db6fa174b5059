// Wheel: the spin step.
#include "RacingEngine/Car/Parts/Wheel.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Common/RacingMath.h"

// The angle grows by dt times the given speed and is never brought back into one turn.
void Wheel::update(fx32 dt, fx32 spinSpeed) {
    mSpinSpeed = spinSpeed;
    mSpinAngle = fxa::add32(mSpinAngle, gMulFx32(dt, spinSpeed));
}
