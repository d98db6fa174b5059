// The behaviour parameters shared by all karts: one record read from the
// engine resource tree's common kart behaviour, and the turn-around and
// engine values of the game configuration ("Module.Camera", "Module.Car").
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/SR_Curve.h"

class SResource;

struct VORCarBehaviorCommonParam {
    // Reads every key; a missing member gives the getter's default, a
    // missing "bigescapecurve" an empty curve.
    void init(const SResource* node);
    void release() {}

    fx32 mGravity = 25 * 4096;
    fx32 mCarFriction = 2 * 4096;
    fx32 mAirFriction = 2703;
    fx32 mAirFrictionX200 = 0;
    fx32 mDriftAngle = 25 * 4096;
    fx32 mMinimumDriftSpeed = 0;
    fx32 mMinSensitivity = 4096 / 2;
    fx32 mDecelerationAfterCollision = 0;
    fx32 mJumpSpringVelocity = 0;
    fx32 mJumpSpringConstant = 0;
    fx32 mJumpSpringMass = 0;
    int32_t mJumpSpringLoopTimes = 0;
    fx32 mCollisionSpringVelocity = 0;
    fx32 mCollisionSpringConstant = 0;
    fx32 mCollisionSpringMass = 0;
    int32_t mCollisionSpringLoopTimes = 0;
    fx32 mMaxSpeedDeceleration = 0;
    fx32 mRoadSurfaceCoefficient = 0;
    fx32 mBodyRotateSpeedInAir = 0;
    fx32 mCollisionRestrictSpeedScale = 0;
    Curve mBigEscapeCurve;
    fx32 mSnowboardSpeed = 0;
};

// The configuration values; each keeps its default when its key is missing
// or stored with another type.
struct VORCarBehaviorConfig {
    // Starts from the defaults, then reads "Module.Camera" and "Module.Car"; the configuration's
    // current path stays "Module.Car". A turn-around rate of 0 or below would
    // never finish a turn-around, so it becomes 180 with a trace.
    void read();

    Boolean mTurnAroundEnabled = False;
    float mTurnAroundTimeLimit = 2.0f;
    int mTurnAroundRevertDPS = 180;
    float mEngineMaxSpeedBase = 25.0f;
    float mEngineMaxAccelBase = 20.0f;
    float mEngineHandlingBase = 75.0f;
    float mEngineStrengthBase = 10000.0f;
    float mEngineSpeedUnit = 1.5f;
    float mEngineAccelUnit = 1.5f;
    float mEngineHandlingUnit = 15.0f;
    float mEngineStrengthUnit = 1000.0f;
};
