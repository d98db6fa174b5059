// SpringPhysicsObject: a one-dimensional spring in fixed point that swings
// about 0 without damping and stops after a set number of sign changes of
// its displacement (-1: never). The player kart animates its drawn body with
// three of them.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class SpringPhysicsObject {
public:
    static const fx32 mDefaultMass;
    static const fx32 mDefaultSpringConstant;

    // Mass 0.5, constant 1.0, endless, start velocity 0, not running.
    SpringPhysicsObject();
    SpringPhysicsObject(fx32 mass, fx32 springConstant, int oscillations, fx32 startVelocity);

    // Back to the start of a run (displacement 0, start velocity, full
    // count); whether it runs is left as it is.
    void reset();
    // As reset(), with a new start velocity.
    void reset(fx32 startVelocity);
    void startSimulate();
    void endSimulate();
    // One step of dt seconds (semi-implicit Euler).
    void simulate(fx32 dt);

    fx32 getPos() const { return mDisplacement; }
    Boolean isRunning() const { return Boolean(mRunning != 0); }
    int getRemaining() const { return mRemaining; }

private:
    fx32 mSpringMass;
    fx32 mSpringConstant;
    fx32 mDisplacement = 0;
    fx32 mStartVelocity;
    fx32 mVelocity;
    fx32 mForce = 0;
    uint8_t mRunning = 0;
    int32_t mOscillations;
    int32_t mRemaining;
    fx32 mPrevDisplacement = 0;
};
