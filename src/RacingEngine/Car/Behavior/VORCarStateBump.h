// VORCarStateBump: a short wobble of the kart after a bump: for the bump's
// duration three angles oscillate between their limits at their rates, and
// each change of an angle turns the kart: A its heading about its up
// vector, B its up vector about its heading, C both about their cross
// product. The bump's status bit is set by the behaviour's beginBump and
// cleared when the duration is over; nothing in the game requests the state.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateBump : public CarState {
public:
    explicit VORCarStateBump(VORCarBehavior* behavior) : CarState(behavior) {}

    void init(const SResource* carRes) override { CarState::init(carRes); }
    void begin(const VORCarAction&) override;
    void update(fx32 dt) override;
    void end() override;
    void updateSpeed(fx32) {}

    // The duration (seconds), the rates (degrees per second) and the
    // limits (degrees) of A, B and C; A and C share limitAC, ignored is
    // not used.
    void setParama(fx32 duration, fx32 rateA, fx32 rateB, fx32 rateC, fx32 ignored, fx32 limitB, fx32 limitAC);
    // Advances the three oscillations by dt and turns the kart by their changes.
    void updateRotation(fx32 dt);

    enum { A, B, C, kAngles };
    fx32 getAngle(int k) const { return mAngle[k]; }
    fx32 getRate(int k) const { return mRate[k]; }

private:
    fx32 mDuration = 0;
    fx32 mAngle[kAngles] = {};
    fx32 mLimit[kAngles] = {};
    fx32 mRate[kAngles] = {};
    fx32 mElapsed = 0;
};
