// LinearModifier: a value moving at a fixed rate toward its target.
#include "RacingEngine/Common/SR_LinearModifier.h"

#include "General/Math/FxMath.h"

void LinearModifier::reset() {
    mRate = 0;
    mCurrent = 0;
    mTarget = 0;
}

void LinearModifier::setTarget(fx32 target, fx32 speed) {
    mTarget = target;
    // The negation runs through uint32_t, so a speed of INT32_MIN wraps instead of overflowing a
    // signed value.
    mRate = mCurrent < target ? speed : static_cast<fx32>(0u - static_cast<uint32_t>(speed));
}

void LinearModifier::update(fx32 dt) {
    mCurrent = static_cast<fx32>(static_cast<uint32_t>(mCurrent) + static_cast<uint32_t>(FX_MulFunc(dt, mRate)));
    // With current already at the target, rate is -speed, so any step below the target snaps back;
    // rate 0 then keeps later updates still.
    if ((mRate > 0 && mCurrent > mTarget) || (mRate < 0 && mCurrent < mTarget)) {
        mCurrent = mTarget;
        mRate = 0;
    }
}
