// VORCarBehavior: the shared parameters and one kart's set-up at load (its
// engine values from the engine levels of its resource).
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Behavior/Param/FlatAngle.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"

VORCarBehavior::CommonParam VORCarBehavior::sCommonParam;
VORCarBehaviorConfig VORCarBehavior::sConfig;

namespace {

// An engine level's value: base plus one unit per level above the middle level 3.
fx32 levelValue(float level, float unit, float base) { return gFloatToFx32((level - 3.0f) * unit + base); }

float floatOf(const SResource* r, const char* name) { return r->getFloat(MemberName(name)); }

// Entry index of the resource's engine list; the list's access asserts the index.
const SResource* engineEntry(const SResource* carRes, int index) {
    const SResource* engine = carRes != nullptr ? carRes->getResource(MemberName("engine")) : nullptr;
    SArray<SResource*> list =
        engine != nullptr ? engine->getResourceArray(MemberName("enginelist")) : SArray<SResource*>();
    return list[index];
}

// The kart's engine values from one engine list entry: its levels and the
// configuration's bases and units.
void readEngine(VORCarBehavior& b, const SResource* engine) {
    const VORCarBehaviorConfig& c = VORCarBehavior::sConfig;
    b.mMaxSpeed = b.isPlayerKart() ? levelValue(floatOf(engine, "topspeed"), c.mEngineSpeedUnit, c.mEngineMaxSpeedBase)
                                   : gFloatToFx32(floatOf(engine, "topspeedai"));
    b.mAcceleration = levelValue(floatOf(engine, "acceleration"), c.mEngineAccelUnit, c.mEngineMaxAccelBase);
    b.mHandling = levelValue(floatOf(engine, "handling"), c.mEngineHandlingUnit, c.mEngineHandlingBase);
    b.mEngineStrength = levelValue(floatOf(engine, "strength"), c.mEngineStrengthUnit, c.mEngineStrengthBase);
    b.mBoostStrength = gMulFx32(b.mEngineStrength, 4 * 4096);
    b.mBoostMaxSpeed = gMulFx32(b.mMaxSpeed, 2 * 4096);
}

}  // namespace

void VORCarBehavior::sInitCommonParameters(const SResource* node) {
    sCommonParam.init(node);
    sConfig.read();
}

void VORCarBehavior::init(const SResource* carRes, int engineIdx) {
    QZK_ASSERT_MSG(engineIdx == 0, "engineIdx == 0");
    const SResource* engine = engineEntry(carRes, engineIdx);
    if (engine == nullptr) {
        // An entry that is no record: the kart keeps the engine values it has.
        TRACE("main.rdf: \"engine\"/\"enginelist\" entry %d is no record; the kart's engine values are kept.\n",
              engineIdx);
    } else {
        readEngine(*this, engine);
    }
    mReverseAccelLimit = -10 * 4096;
    auto* drive = static_cast<VORCarStateNormalDrive*>(mStates[BS_NORMALDRIVE]);
    drive->mSlideTurnRate = drive->mBodyTurnRate = 30 * 4096;
    for (int s = BS_DRIFT; s <= BS_HIPPOJUMP; ++s) mStates[s]->init(carRes);
    initStartDirections();
    if (isPlayerKart()) createSprings();
}

void VORCarBehavior::initStartDirections() {
    mCarDir = Vector3Fx(0, 0, gIsRaceReversed() ? -4096 : 4096);
    mCarUp = Vector3Fx(0, 4096, 0);
    const LaneOnTrack& lane = mCar.mTrackPosition->mLane;
    Vector3Fx along(lane.mLaneDirection.x, 0, lane.mLaneDirection.z);
    along.normalize();
    Vector3Fx dir(mCarDir.x, 0, mCarDir.z);
    dir.normalize();
    Matrix33Fx turn;
    turn.defRotate(mCarUp, Angle(gFlatSignedAngle(dir, along)));
    mCarDir = mCarDir * turn;
    mPrevPosition = lane.mGroundPosition;
    mPrevUp = lane.mGroundNormal;
}

void VORCarBehavior::createSprings() {
    const CommonParam& p = sCommonParam;
    delete mJumpSpring;
    delete mCollisionSpring;
    delete mWobbleSpring;
    mJumpSpring = new SpringPhysicsObject(p.mJumpSpringMass, p.mJumpSpringConstant, p.mJumpSpringLoopTimes,
                                          p.mJumpSpringVelocity);
    mCollisionSpring = new SpringPhysicsObject(p.mCollisionSpringMass, p.mCollisionSpringConstant,
                                               p.mCollisionSpringLoopTimes, p.mCollisionSpringVelocity);
    mWobbleSpring = new SpringPhysicsObject(4096, 250 * 4096, 2, 100 * 4096);
}
