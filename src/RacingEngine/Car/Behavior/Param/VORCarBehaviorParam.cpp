// The shared behaviour parameters: the common record from the resource tree
// and the configuration values.
#include "RacingEngine/Car/Behavior/Param/VORCarBehaviorParam.h"

#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"

void VORCarBehaviorCommonParam::init(const SResource* node) {
    // mGravity is not read from the node, so it always keeps its default of 25.0.
    mCarFriction = srFx32(node, "carfrictiononroad");
    mAirFriction = srFx32(node, "airfrictionperspeed");
    // This is derived from the air friction just read, so it must stay after that read.
    mAirFrictionX200 = gMulFx32(mAirFriction, 200);
    mDriftAngle = srFx32(node, "driftangle");
    mMinSensitivity = srFx32(node, "minsensitivity");
    mMinimumDriftSpeed = srFx32(node, "minimumdriftspeed");
    mDecelerationAfterCollision = srFx32(node, "decelerationaftercollision");
    mJumpSpringVelocity = srFx32(node, "jumpspringvelocity");
    mJumpSpringConstant = srFx32(node, "jumpspringconstant");
    mJumpSpringMass = srFx32(node, "jumpspringmass");
    mJumpSpringLoopTimes = srInt32(node, "jumpspringlooptimes");
    mCollisionSpringVelocity = srFx32(node, "collisionspringvelocity");
    mCollisionSpringConstant = srFx32(node, "collisionspringconstant");
    mCollisionSpringMass = srFx32(node, "collisionspringmass");
    mCollisionSpringLoopTimes = srInt32(node, "collisionspringlooptimes");
    mMaxSpeedDeceleration = srFx32(node, "maxspeeddeceleration");
    mRoadSurfaceCoefficient = srFx32(node, "roadsurfacesandcoefficient");
    // Without the member the turn-around hop has no curve and lifts by 0.
    const SResource* curve = node != nullptr ? node->getResource(MemberName("bigescapecurve")) : nullptr;
    // A null node skips the member lookup and ends in the empty-curve branch.
    if (curve != nullptr) {
        // The curve's points come from its "height" and "movitity" members.
        mBigEscapeCurve.load(curve, "height", "movitity");
    } else {
        mBigEscapeCurve.prepareArray(0);
        TRACE("[VORCarBehavior] No \"bigescapecurve\": the turn-around hop stays flat.\n");
    }
    mSnowboardSpeed = srFx32(node, "snowboardspeed");
    mBodyRotateSpeedInAir = srFx32(node, "bodyrotatespeedinair");
    mCollisionRestrictSpeedScale = srFx32(node, "collisionrestrictspeedscale");
}

void VORCarBehaviorConfig::read() {
    ConfigFile* config = GetGlobalConfig();
    *this = VORCarBehaviorConfig();
    if (config == nullptr) return;
    config->setCurrentPath("Module.Camera");
    bool enabled = false;
    // The flag is read into a local and copied only when the property is found, so a missing or
    // mistyped key keeps False.
    if (config->getProperty_Bool("TurnAround_Enabled", enabled)) mTurnAroundEnabled = Boolean(enabled);
    config->getProperty_Float("TurnAround_TimeLimit", mTurnAroundTimeLimit);
    config->getProperty_Int("TurnAround_RevertDPS", mTurnAroundRevertDPS);
    // The check runs after the read, so it catches a zero or negative value from the
    // configuration. The default of 180 never triggers it.
    if (mTurnAroundRevertDPS <= 0) {
        TRACE("[VORCarBehavior] \"TurnAround_RevertDPS\" %d would never end a turn-around; 180 is used.\n",
              mTurnAroundRevertDPS);
        mTurnAroundRevertDPS = 180;
    }
    // Switches the path so that the engine keys below are looked up under "Module.Car".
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
