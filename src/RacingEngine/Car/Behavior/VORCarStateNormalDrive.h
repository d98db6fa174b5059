// VORCarStateNormalDrive: the state a kart is in almost all the time. It
// turns the action's accelerate, brake and steering requests into the
// kart's forward speed and body rotation, runs boosts, applies the top speed
// with its catch-up and speed factors, hops on request, picks the driver
// figure's animation and plays the landing sound. Moving the kart is left to the behaviour around it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"

class VORCarStateNormalDrive : public CarStatusState {
public:
    explicit VORCarStateNormalDrive(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_NORMALDRIVE) {}

    // Copies the behaviour's engine values and the road friction, and reads
    // the kart's catch-up units ("CatchupBoost" and its AI rank plus 1 in
    // "Module.AI"; 5 without the key).
    void init(const SResource* carRes) override;
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;

    void updateRotation(fx32 dt);
    void updateSpeed(fx32 dt);
    void updateBoostSpeed(fx32 dt);
    void updateAnimation();

    fx32 mRotationStep = 0;
    fx32 mAccelLimit = 0;
    fx32 mReverseAccelLimit = 0;
    fx32 mMass = 0;
    fx32 mEngineStrength = 0;
    fx32 mFriction = 0;
    fx32 mHandling = 0;
    fx32 mMaxSpeed = 0;
    // Degrees per second while a slide is folded back (set by the behaviour's init).
    fx32 mSlideTurnRate = 0;
    fx32 mBodyTurnRate = 0;
    fx32 mLastSlideCross = 0;
    int32_t mCatchUpBoost = 5;
    Boolean mLanded = True;

private:
    void readCatchUpBoost();
    // Accelerating, braking or reversing, and coasting: the new speed from c.
    fx32 accelerate(fx32 c, fx32 dt);
    // False when the step ends the whole update (standing with accelerate held).
    bool brake(fx32 c, fx32 dt, fx32& d);
    fx32 coast(fx32 c, fx32 dt) const;
    // Folds a running slide back; true when the slide ended this frame.
    bool foldSlide(fx32 dt);
    void hop();
    // "fs_jump" once when the kart is down again after 16 frames in the air
    // (not at the start, and only while the race runs).
    void landingSound();
};
