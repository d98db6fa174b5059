// VORCarStateBump: the wobble's oscillations and the turns of the kart's
// heading and up vector.
#include "RacingEngine/Car/Behavior/VORCarStateBump.h"

#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"

namespace {

// v turned about the unit axis by degrees, normalised.
Vector3Fx turned(const Vector3Fx& v, Vector3Fx axis, fx32 degrees) {
    axis.normalize();
    Matrix33Fx m;
    m.defRotate(axis, Angle(degrees));
    VecFx32 out;
    MTX_MultVec33(&v, &m, &out);
    Vector3Fx r(out);
    r.normalize();
    return r;
}

// Moves angle by rate x dt; at the limit it stops there and the rate turns.
// Returns the change.
fx32 oscillate(fx32& angle, fx32& rate, fx32 limit, fx32 dt) {
    const fx32 before = angle;
    angle = fxa::add32(angle, gMulFx32(rate, dt));
    if ((angle < 0 ? -int64_t(angle) : int64_t(angle)) >= limit) {
        angle = rate < 0 ? -limit : limit;
        rate = -rate;
    }
    return angle - before;
}

}  // namespace

void VORCarStateBump::setParama(fx32 duration, fx32 rateA, fx32 rateB, fx32 rateC, fx32, fx32 limitB, fx32 limitAC) {
    mDuration = duration;
    mRate[A] = rateA;
    mRate[B] = rateB;
    mRate[C] = rateC;
    mLimit[A] = limitAC;
    mLimit[B] = limitB;
    mLimit[C] = limitAC;
}

void VORCarStateBump::begin(const VORCarAction&) {
    mElapsed = 0;
    for (int k = 0; k < kAngles; ++k) {
        mAngle[k] = 0;
        if (mLimit[k] != 0 && mRate[k] != 0 && Random::sGetFx32(-4096, 4096) <= 0) mRate[k] = -mRate[k];
    }
}

void VORCarStateBump::update(fx32 dt) {
    if (mElapsed >= mDuration) {
        mBehavior->mStatus &= ~uint32_t(VORCarBehavior::CBS_BUMP);
        return;
    }
    mElapsed += dt;
    updateRotation(dt);
}

void VORCarStateBump::updateRotation(fx32 dt) {
    Vector3Fx& dir = mBehavior->mCarDir;
    Vector3Fx& up = mBehavior->mCarUp;
    const fx32 b = oscillate(mAngle[B], mRate[B], mLimit[B], dt);
    if (b != 0) up = turned(up, dir, b);
    const fx32 a = oscillate(mAngle[A], mRate[A], mLimit[A], dt);
    if (a != 0) dir = turned(dir, up, a);
    const fx32 c = oscillate(mAngle[C], mRate[C], mLimit[C], dt);
    if (c == 0) return;
    Vector3Fx side;
    VEC_CrossProduct(&up, &dir, &side);
    up = turned(up, side, c);
    dir = turned(dir, side, c);
}

void VORCarStateBump::end() { mBehavior->mStatus &= ~uint32_t(VORCarBehavior::CBS_BUMP); }
