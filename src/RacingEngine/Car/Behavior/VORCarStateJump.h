// VORCarStateJump: the small hop. At take-off a drift's put-aside speed
// goes back into the forward direction (now the drift direction); in the
// air the kart may be steered while it is close to the ground; on landing
// a fast kart that holds the drift input and steers into its turn starts a
// drift, any other lands. Nothing in the game requests it; tests drive it
// directly. Its begin sets the jump bit; its end keeps it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateJump : public CarStatusState {
public:
    explicit VORCarStateJump(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_JUMP, false) {}

    // Copies the handling, the mass and the air frictions.
    void init(const SResource* carRes) override;
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;
    void end() override;
    void updateSpeed(fx32) {}

    // Close to the ground a steered kart turns at twice its handling rate.
    void updateRotation(fx32 dt);

    fx32 getRotation() const { return mRotation; }

private:
    // The landing's drift test; true when the drift starts.
    bool startsDrift() const;

    fx32 mRotation = 0;
    fx32 mAirFriction = 0;
    fx32 mAirFrictionX200 = 0;
    fx32 mHandling = 0;
    fx32 mMass = 0;
};
