// VORCarStateTurnOver: the turn-over of a kart thrown by an obstacle or an
// animal. The kart flies up (thrown by the behaviour's beginTurnOver); when
// the frame's action asks for a roll (TURN_OVER) its body rolls once in a
// second about the axis of the behaviour's roll direction, drawn by the
// kart's renderer about a pivot below the body; the state ends at the first
// update on the ground, and its end stops the kart.
#pragma once
#include "RacingEngine/Car/Behavior/CarState.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Common/Matrix33Fx.h"

class VORCarStateTurnOver : public CarStatusState {
public:
    explicit VORCarStateTurnOver(VORCarBehavior* behavior) : CarStatusState(behavior, VORCarBehavior::CBS_TURNOVER) {}

    // Nothing to set up (the driver is taken from the kart each frame).
    void init(const SResource*) override {}
    void begin(const VORCarAction& action) override;
    void update(fx32 dt) override;
    void end() override;

    // Advances the roll angle and writes the roll to the kart's renderer;
    // after a full second the roll is over.
    void updateRotation(fx32 dt);
    // Negates the roll speed for roll directions 0, 3, 5 and 7 (the update
    // does the same itself).
    void calcRollSpeed();

    static constexpr fx32 kRollSpeed = 360 * 4096;  // degrees per second

    fx32 mRollSpeed = kRollSpeed;
    Vector3Fx mSavedDir{0, 0, 4096};
    Vector3Fx mSavedUp{0, 4096, 0};
    Boolean mRolling = False;
    fx32 mRollTime = 0;
    fx32 mRollAngle = 0;
    int32_t mRollAxis = 0;
    Matrix33Fx mRollMatrix;
    Boolean mRollDone = False;

private:
    // The roll directions whose roll runs at the negated speed.
    static bool negatedAxis(int32_t axis) { return axis == 0 || axis == 3 || axis == 5 || axis == 7; }
    // The rotation of the current roll angle about the axis.
    Matrix33Fx rollRotation() const;
};
