// The straight flight of a heads-up display point at constant speed.
#include "ZogKart/UI/HudFlyEffect.h"

#include "RacingEngine/Common/RacingMath.h"

void HudFlyEffect::start(const Vector2Fx& from, const Vector2Fx& to, fx32 speed) {
    mFrom = from;
    mTo = to;
    mCurrent = from;
    mFinished = false;
    mSpeed = speed;
    // A flight onto its own start has no direction (normalising the zero
    // vector would divide by zero); it ends at the first update.
    mDirection = to - from;
    if (mDirection != Vector2Fx::ZERO) mDirection.normalize();
    mRemaining = gDivFx32(to.distance(from), speed);
}

void HudFlyEffect::update(fx32 dt) {
    if (mFinished) return;
    const fx32 step = gMulFx32(dt, mSpeed);
    mCurrent.x = fxa::add32(mCurrent.x, gMulFx32(step, mDirection.x));
    mCurrent.y = fxa::add32(mCurrent.y, gMulFx32(step, mDirection.y));
    mRemaining = fxa::sub32(mRemaining, dt);
    if (mRemaining > 0) return;
    mCurrent = mTo;
    mRemaining = 0;
    mSpeed = 0;
    mFinished = true;
}
