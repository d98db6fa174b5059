// The shared behaviour parameters: the common record from the resource tree
// and the configuration values.
#include "RacingEngine/Car/Behavior/VORCarBehaviorParam.h"

#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"

namespace {

// Reads a fixed-point member of the node, giving 0 when the node itself is null, so init can run
// on a null node and leave every scalar at 0.
fx32 fx32Of(const SResource* r, const char* name) { return r != nullptr ? r->getFx32(MemberName(name)) : 0; }

// The integer counterpart of fx32Of, also 0 for a null node.
int32_t int32Of(const SResource* r, const char* name) { return r != nullptr ? r->getInt32(MemberName(name)) : 0; }

}  // namespace

// Overwrites every field from the node in turn; with a null node all scalars become 0 and the
// escape curve is left empty.
void VORCarBehaviorCommonParam::init(const SResource* node) {
    mCarFriction = fx32Of(node, "carfrictiononroad");
    mAirFriction = fx32Of(node, "airfrictionperspeed");
    // Derived from the friction read on the line above, so it must stay after it or it would be
    // built from the previous value.
    mAirFrictionX200 = gMulFx32(mAirFriction, 200);
    mDriftAngle = fx32Of(node, "driftangle");
    mMinSensitivity = fx32Of(node, "minsensitivity");
    mMinimumDriftSpeed = fx32Of(node, "minimumdriftspeed");
    mDecelerationAfterCollision = fx32Of(node, "decelerationaftercollision");
    mJumpSpringVelocity = fx32Of(node, "jumpspringvelocity");
    mJumpSpringConstant = fx32Of(node, "jumpspringconstant");
    mJumpSpringMass = fx32Of(node, "jumpspringmass");
    mJumpSpringLoopTimes = int32Of(node, "jumpspringlooptimes");
    mCollisionSpringVelocity = fx32Of(node, "collisionspringvelocity");
    mCollisionSpringConstant = fx32Of(node, "collisionspringconstant");
    mCollisionSpringMass = fx32Of(node, "collisionspringmass");
    mCollisionSpringLoopTimes = int32Of(node, "collisionspringlooptimes");
    mMaxSpeedDeceleration = fx32Of(node, "maxspeeddeceleration");
    // updateRoadSurface uses this as the top-speed factor for surface kinds 1 to 4 and to cap
    // their slide speed.
    mRoadSurfaceCoefficient = fx32Of(node, "roadsurfacesandcoefficient");
    // Without the member the turn-around hop has no curve and lifts by 0.
    const SResource* curve = node != nullptr ? node->getResource(MemberName("bigescapecurve")) : nullptr;
    if (curve != nullptr) {
        // The two keys are passed as they stand; the curve's own loader reads them from the
        // member.
        mBigEscapeCurve.load(curve, "height", "movitity");
    } else {
        // Emptied rather than left alone, so a node without the member does not keep a curve
        // loaded by an earlier init.
        mBigEscapeCurve.prepareArray(0);
        TRACE("[VORCarBehavior] No \"bigescapecurve\": the turn-around hop stays flat.\n");
    }
    // updateSnowboard adds this times dt to the side speed each frame the kart is outside the
    // lane.
    mSnowboardSpeed = fx32Of(node, "snowboardspeed");
    mBodyRotateSpeedInAir = fx32Of(node, "bodyrotatespeedinair");
    // takePositionFromTrack caps the speed at the max speed times this scale while the kart
    // touches a border.
    mCollisionRestrictSpeedScale = fx32Of(node, "collisionrestrictspeedscale");
}

// Starts again from the defaults, so nothing from an earlier read survives; without a global
// config every value stays at its default.
void VORCarBehaviorConfig::read() {
    ConfigFile* config = GetGlobalConfig();
    *this = VORCarBehaviorConfig();
    if (config == nullptr) return;
    // The turn-around values are read under this path and the engine values under the one set
    // further down, so each path must be set before its group.
    config->setCurrentPath("Module.Camera");
    bool enabled = false;
    // Read through a local bool, so the member changes only when the property is found.
    if (config->getProperty_Bool("TurnAround_Enabled", enabled)) mTurnAroundEnabled = Boolean(enabled);
    // In seconds; CheckTurnaround converts it with gFloatToFx32 and compares it with the wrong-way
    // time.
    config->getProperty_Float("TurnAround_TimeLimit", mTurnAroundTimeLimit);
    config->getProperty_Int("TurnAround_RevertDPS", mTurnAroundRevertDPS);
    // A zero or negative rate is replaced, so a configured 0 or -30 both end as 180.
    if (mTurnAroundRevertDPS <= 0) {
        TRACE("[VORCarBehavior] \"TurnAround_RevertDPS\" %d would never end a turn-around; 180 is used.\n",
              mTurnAroundRevertDPS);
        mTurnAroundRevertDPS = 180;
    }
    config->setCurrentPath("Module.Car");
    config->getProperty_Float("Engine_MaxSpeedBase", mEngineMaxSpeedBase);
    config->getProperty_Float("Engine_MaxAccelBase", mEngineMaxAccelBase);
    config->getProperty_Float("Engine_HandlingBase", mEngineHandlingBase);
    config->getProperty_Float("Engine_StrengthBase", mEngineStrengthBase);
    config->getProperty_Float("Engine_SpeedUnit", mEngineSpeedUnit);
    config->getProperty_Float("Engine_AccelUnit", mEngineAccelUnit);
    config->getProperty_Float("Engine_HandlingUnit", mEngineHandlingUnit);
    config->getProperty_Float("Engine_StrengthUnit", mEngineStrengthUnit);
}
