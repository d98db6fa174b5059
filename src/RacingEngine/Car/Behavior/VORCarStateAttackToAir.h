// VORCarStateAttackToAir: a kart flung into the air by an attack spins the
// behaviour's number of turns in the behaviour's spin time about the axis
// of its roll direction, the turn written to the kart as its attack
// rotation; after the last turn it lands, stopped when the attack had no
// landing speed. Its status bit is set by whoever flings the kart; nothing
// in the game requests the state; tests drive it directly.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Common/Vector3Fx.h"

class VORCarStateAttackToAir : public CarState {
public:
    explicit VORCarStateAttackToAir(VORCarBehavior* behavior) : CarState(behavior) {}

    void init(const SResource* carRes) override { CarState::init(carRes); }
    void begin(const VORCarAction&) override;
    void update(fx32 dt) override;
    void end() override;
    void updateSpeed(fx32) {}

    // Takes the attack speed, roll direction and spin count and derives
    // the turn rate (spin count x 360 degrees / spin time), negative for
    // roll directions 0, 3, 5, 7 and 8.
    void calRollSpeed();
    // Turns by rate x dt and writes the attack rotation to the kart.
    void updateRotation(fx32 dt);

    // Told by the behaviour's beginAttackToAir whether the lift is 0; no
    // step of the state reads it.
    void setExtra(Boolean liftIsZero) { mExtra = liftIsZero; }
    Boolean getExtra() const { return mExtra; }

    fx32 getTurnRate() const { return mTurnRate; }
    fx32 getAngle() const { return mAngle; }
    fx32 getAccumulatedAngle() const { return mAccumulatedAngle; }

private:
    fx32 mTurnRate = 0;  // degrees per second
    Vector3Fx mSavedDir;
    fx32 mAttackSpeed = 0;
    fx32 mAngle = 0;
    fx32 mAccumulatedAngle = 0;
    int32_t mSpinCount = 0;
    ECarRollDirection mRollDir = CRD_NONE;
    Boolean mExtra = False;
};
