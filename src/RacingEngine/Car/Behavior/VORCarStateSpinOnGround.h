// VORCarStateSpinOnGround: the spin on the ground after a hit. The kart turns
// a whole number of turns about its up axis in the behaviour's spin time
// while it slides on along its old direction and slows by the road's
// friction; after the last turn the overshoot is turned back and normal
// driving resumes. A spin with nothing to turn (no turns, or a rate so slow
// that a frame's turn rounds to 0) ends at its first update. Its begin sets
// its status bit, its end clears it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateSpinOnGround : public CarStatusState {
public:
    explicit VORCarStateSpinOnGround(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_SPINONGROUND) {}

    // The mass and the road friction; the spin does not animate the driver.
    void init(const SResource* carRes) override;
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;

    // The signed rate from the direction the spin was asked with (8 or 9),
    // the spin count and spin time: count x 360 degrees per spin time,
    // negative for 9.
    void calcSpinSpeed();
    // Turns the body about its up vector by dt x the rate.
    void updateRotation(fx32 dt);
    // Slows the kart towards 0 by the friction (and the drag, which is 0).
    void updateSpeed(fx32 dt);

    fx32 mSpinRate = 0;  // degrees per second, signed
    fx32 mTurned = 0;    // degrees turned so far, signed
    int32_t mSpinCount = 0;
    fx32 mMass = 0;
    fx32 mDrag = 0;
    fx32 mFriction = 0;

private:
    // The whole turns in degrees.
    fx32 totalDegrees() const;
    // Turns the body about its up vector by degrees.
    void turnBody(fx32 degrees);
};
