// SpringPhysicsObject: start, stop and the fixed-point step.
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"

#include "RacingEngine/Common/RacingMath.h"

// In fx32, where 4096 is 1.0, these are mass 0.5 and spring constant 1.0.
const fx32 SpringPhysicsObject::mDefaultMass = 2048;
const fx32 SpringPhysicsObject::mDefaultSpringConstant = 4096;

SpringPhysicsObject::SpringPhysicsObject()
    : mSpringMass(mDefaultMass),
      mSpringConstant(mDefaultSpringConstant),
      mStartVelocity(0),
      mVelocity(0),
      mOscillations(-1),
      mRemaining(0) {}

// The count is stored twice: mOscillations is the full count each reset returns to, and mRemaining
// is what is left of the current run.
SpringPhysicsObject::SpringPhysicsObject(fx32 mass, fx32 springConstant, int oscillations, fx32 startVelocity)
    : mSpringMass(mass),
      mSpringConstant(springConstant),
      mStartVelocity(startVelocity),
      mVelocity(startVelocity),
      mOscillations(oscillations),
      mRemaining(oscillations) {}

void SpringPhysicsObject::reset() {
    mPrevDisplacement = 0;
    mRemaining = mOscillations;
    mVelocity = mStartVelocity;
    mDisplacement = 0;
}

void SpringPhysicsObject::reset(fx32 startVelocity) {
    reset();
    // reset() first restores the old start velocity. Only after that is the new value stored as
    // both the start velocity and the current velocity.
    mStartVelocity = mVelocity = startVelocity;
}

void SpringPhysicsObject::startSimulate() {
    mRunning = 1;
    reset();
}

// Stopping also resets, so a later startSimulate begins from rest position at the start velocity.
void SpringPhysicsObject::endSimulate() {
    mRunning = 0;
    reset();
}

void SpringPhysicsObject::simulate(fx32 dt) {
    if (mRunning == 0) return;
    // A run starting at rest position is nudged off zero so that its first
    // zero crossing shows as a sign change.
    if (mRemaining == mOscillations && mDisplacement == 0 && mVelocity != 0) {
        mDisplacement = mVelocity > 0 ? 4 : -4;
        mPrevDisplacement = mDisplacement;
    }
    // A counted run that has used up its sign changes stays frozen. A count of -1 is never stopped
    // here.
    if (mRemaining < 1 && mRemaining != -1) return;
    // The restoring force k·x is divided by the mass. The velocity is updated first, and the new
    // velocity then moves the displacement in the same step.
    mForce = gMulFx32(mSpringConstant, mDisplacement);
    const fx32 a = gDivFx32(mForce, mSpringMass);
    mVelocity = fxa::sub32(mVelocity, gMulFx32(a, dt));
    mDisplacement = fxa::add32(mDisplacement, gMulFx32(mVelocity, dt));
    // A negative product of this displacement and the previous one means the spring crossed 0. At
    // the last counted crossing the displacement snaps to 0. For example, a count of 3 stops at
    // the third crossing and stays at 0.
    if (gMulFx32(mDisplacement, mPrevDisplacement) < 0 && mRemaining != -1) {
        if (--mRemaining == 0) mDisplacement = 0;
    }
    mPrevDisplacement = mDisplacement;
}
