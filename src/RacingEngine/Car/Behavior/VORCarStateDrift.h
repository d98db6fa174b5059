// VORCarStateDrift: the power slide. On entry the forward speed is put
// aside (the slide speed); each frame the heading turns faster towards the
// side the drift direction lies on and slower away from it, the drift
// direction trails the heading by at most the drift angle, and the drift
// ends by a hop (into the jump), by letting go of the drift input (landed),
// by a hit, or by rising off the ground (the speed given back). Nothing in
// the game requests it; tests drive it directly.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateDrift : public CarStatusState {
public:
    explicit VORCarStateDrift(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_DRIFT) {}

    // Copies the behaviour's engine values and the common frictions.
    void init(const SResource* carRes) override;
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;
    void end() override;

    // Turns the heading by the handling rate, scaled by the side of the
    // drift direction and the steering value.
    void updateRotation(fx32 dt);
    // Keeps the drift direction within the drift angle of the heading.
    void updateDriftDir();
    // The take-off test: above 0.4 over the ground the drift bit goes and
    // the put-aside speed comes back.
    void updateSpeed(fx32 dt);

    fx32 getElapsed() const { return mElapsed; }
    fx32 getRotation() const { return mRotation; }

    static constexpr fx32 kWeakTurn = 819;     // 0.2
    static constexpr fx32 kStrongTurn = 6963;  // 1.7
    static constexpr fx32 kPlainTurn = 4505;   // 1.1

private:
    // The drift stops at once: race over, or a hit on the border or a kart.
    bool interrupted() const;

    fx32 mElapsed = 0;
    fx32 mWeakTurn = kWeakTurn;
    fx32 mRotation = 0;
    fx32 mAcceleration = 0;
    fx32 mReverseAccelLimit = 0;
    fx32 mMass = 0;
    fx32 mStrength = 0;
    fx32 mFriction = 0;
    fx32 mAirFrictionX200 = 0;
    fx32 mSteerFactor = 0;
    fx32 mHandling = 0;
    fx32 mMaxSpeed = 0;
    fx32 mReducedMaxSpeed = 0;  // 0.6 of the top speed
    int32_t mUnread = -1;
};
