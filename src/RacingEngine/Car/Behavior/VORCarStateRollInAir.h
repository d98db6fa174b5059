// VORCarStateRollInAir: a stunt roll in the air. While the stunt input is
// held the kart rolls about the axis of the behaviour's roll direction (two
// angles: A about z, B about x), the roll drawn by the kart's renderer
// about a pivot below the body. At the landing the kart's up vector, turned
// by the roll, must lie within 30 degrees of the road's: then the kart has
// landed; otherwise it bounces up slowed, twisted by 25 degrees, and rolls
// on at recovery rates that complete the turn, landing for good at the next
// ground contact with the driver's crash pose. Nothing in the game
// requests the state; tests drive it directly. Its begin sets its status
// bit; only a landing clears it, so leaving the state in the air keeps it.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Common/Matrix33Fx.h"

class VORCarStateRollInAir : public CarStatusState {
public:
    explicit VORCarStateRollInAir(VORCarBehavior* behavior)
        : CarStatusState(behavior, VORCarBehavior::CBS_ROLLINAIR, false) {}

    // Reads "rollspeed" and "falldownpitchspeed" (degrees per second).
    void init(const SResource* carRes) override;
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;
    void end() override;
    void updateSpeed(fx32) {}

    // Advances the angles and writes the roll to the kart.
    void updateRotation(fx32 dt);
    // The landing test; a failed one sets the recovery rates.
    Boolean checkStuntSuccess();
    // The 720-degree value, negated for roll directions 0, 3, 5 and 7.
    void calcRollSpeed();
    // The stunt bookkeeping of a frame: counting starts 60 degrees past an
    // angle's reference and ends when the angle is a full turn past it,
    // which moves the reference by 360 degrees.
    void updateStuntInfo();
    // After a landing: an angle more than 320 degrees past its reference
    // moves the reference by 320 degrees.
    void updateStuntInfoEnd();
    Vector3Fx getRollAroundVector(ECarRollDirection) const { return Vector3Fx::ZERO; }

    enum { A, B, kAngles };
    fx32 getAngle(int k) const { return mAngle[k]; }
    fx32 getReference(int k) const { return mReference[k]; }
    fx32 getRecoveryRate(int k) const { return mRecoveryRate[k]; }
    fx32 getFullRollSpeed() const { return mFullRollSpeed; }
    Boolean hasFailed() const { return mFailed; }
    Boolean isCounting() const { return mCounting; }
    const Matrix33Fx& getRollMatrix() const { return mRollMatrix; }

    static constexpr fx32 kFullRollSpeed = 720 * 4096;

private:
    fx32 mFullRollSpeed = kFullRollSpeed;
    Vector3Fx mSavedDir;
    Vector3Fx mSavedUp;
    Boolean mRolling = False;
    Boolean mRolled = False;
    ECarRollDirection mDirInUse = CRD_NONE;
    Boolean mFailed = False;
    Matrix33Fx mRollMatrix;
    Matrix33Fx mTwist;
    fx32 mRollSpeed = 0;
    fx32 mFallDownPitchSpeed = 0;
    fx32 mAngle[kAngles] = {};
    fx32 mReference[kAngles] = {};
    Boolean mCounting = False;
    fx32 mRecoveryRate[kAngles] = {};
};
