// CameraBehavior: the parameters read from the kart's camera resources and
// the readers of shake presets, position curves and the curve cameras.
#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"

namespace {

// A missing resource is skipped, leaving the curve as it was.
void loadCurve(Curve& curve, const SResource* res, const char* x, const char* y) {
    if (res != nullptr) curve.load(res, x, y);
}

}  // namespace

void CameraBehavior::init(const SResource* cameraRes, const SResource* carRes) {
    // Most settings come from the camera resource's commonparam child; the radius curves come from
    // the car resource's behavior child.
    const SResource* common = srChild(cameraRes, "commonparam");
    const SResource* behavior = srChild(carRes, "behavior");
    mSmoothBetweenSection = srFx32(cameraRes, "smoothbetweensection");
    // The default aim height is raised by 0.5 (2048).
    mAimHeight = fxa::add32(srFx32(common, "defaultaimheight"), 2048);
    mAimLength = srFx32(common, "defaultaimlength");
    loadCurve(mRadiusCurve, behavior, "radiuschangecurvex", "radiuschangecurvey");
    loadCurve(mFarRadiusCurve, behavior, "far_radiuschangecurvex", "far_radiuschangecurvey");
    if (common != nullptr) {
        // The FOV and pitch curves come from the first entry of the leaguecurve array.
        const SResource* league = common->getResourceArray(MemberName("leaguecurve"))[0];
        loadCurve(mFovCurve, league, "fovchangecurvex", "fovchangecurvey");
        loadCurve(mPitchCurve, league, "pitchchangecurvex", "pitchchangecurvey");
        loadCurve(mFarFovCurve, league, "far_fovchangecurvex", "far_fovchangecurvey");
        loadCurve(mFarPitchCurve, league, "far_pitchchangecurvex", "far_pitchchangecurvey");
    }
    mTurnSpeed = srFx32(common, "turnspeed");
    mDriftTurnSpeed = srFx32(common, "driftturnspeed");
    mHandbrakeTurnSpeed = srFx32(common, "handbraketurnspeed");
    mJumpDelay = srFx32(common, "jumpdelay");
    mFollowSpeedParam = srFx32(common, "followspeed");
    mCameraDistance = srFx32(common, "cameradistance");
    // The chase, desired and current distances start equal, so updateDistance begins from the
    // resting distance.
    mChaseDistance = mDesiredDistance = mCurDistance = mCameraDistance;
    // The configured FOV is kept apart from the working view angle. Look distance, eye height and
    // fall delay below are split the same way.
    mCameraFov = mViewAngle = srFx32(common, "camerafov");
    mLookAtPositionDistance = mLookDistance = srFx32(common, "lookatpositiondistance");
    mCameraHeight = mEyeHeight = srFx32(common, "cameraheight");
    mStartAimHeight = srFx32(common, "startaimheight");
    mStartStayTime = srFx32(common, "startstaytime");
    mStartMoveTime = srFx32(common, "startmovetime");
    mDelayTimeFallOutTrack = mFallDelay = srFx32(common, "delaytimefallouttrack");
    mBoostFov = srFx32(common, "boostfov");
    mBoostForthSpeed = srFx32(common, "boostforthspeed");
    mBoostBackSpeed = srFx32(common, "boostbackspeed");
    mBoostPitchAngle = srFx32(common, "boostpitchangle");
    mBoostPitchAngleForth = srFx32(common, "boostpitchangleforth");
    mBoostPitchAngleBack = srFx32(common, "boostpitchangleback");
    mBoostShake = srFx32(common, "boostshake");
    mBoostRadius = srFx32(common, "boostradius");
    mBoostRadiusForth = srFx32(common, "boostradiusforth");
    mBoostRadiusBack = srFx32(common, "boostradiusback");
    // A missing shake child leaves that preset default-constructed.
    loadShakingParam(srChild(common, "zoneshaking"), mZoneShaking);
    loadShakingParam(srChild(common, "landingshaking"), mLandingShaking);
    loadShakingParam(srChild(common, "spinattackshaking"), mSpinAttackShaking);
    loadShakingParam(srChild(common, "boostshaking"), mBoostShaking);
    loadShakingParam(srChild(common, "gloryshaking"), mGloryShaking);
    // Crash settings are read from the camera resource's top level, beside the section, start-line
    // and race-end children.
    mCrashYawAngle = srFx32(cameraRes, "crashyawangle");
    mCrashYawAngleSpeed = srFx32(cameraRes, "crashyawanglespeed");
    mCrashBeginDelay = srFx32(cameraRes, "crashbegindelay");
    loadSectionJumpParam(srChild(cameraRes, "sectionparam"), mSectionJump);
    loadStartLineCameraParam(srChild(cameraRes, "startlineparamleft"), mStartLineLeft);
    loadStartLineCameraParam(srChild(cameraRes, "startlineparamright"), mStartLineRight);
    // One resource holds both race-end curves.
    LoadRaceEndCameraParam(srChild(cameraRes, "endraceparam"), mRaceEndLeft, mRaceEndRight);
    mFallDownCameraStopMinSpeed = srFx32(cameraRes, "falldowncamerastopminspeed");
    mFallDownDuration = srFx32(cameraRes, "falldownduration");
    mFallDownPitchTarget = srFx32(cameraRes, "falldownjpitchtarget");
    mFallDownPitchSpeed = srFx32(cameraRes, "falldownpitchspeed");
    mDriftYawAngle = srFx32(cameraRes, "driftyawangle");
    mDriftPitchAngle = srFx32(cameraRes, "driftpitchangle");
    mDriftDelayBefore = srFx32(cameraRes, "driftdelaybefore");
    mDriftCatchPitchAngleSpeed = srFx32(cameraRes, "driftcatchpitchanglespeed");
    mDriftCatchYawAngleSpeed = srFx32(cameraRes, "driftcatchyawanglespeed");
    mDriftDelayAfter = srFx32(cameraRes, "driftdelayafter");
    mDriftBackPitchAngleSpeed = srFx32(cameraRes, "driftbackpitchanglespeed");
    mDriftBackYawAngleSpeed = srFx32(cameraRes, "driftbackyawanglespeed");
}

void CameraBehavior::loadShakingParam(const SResource* res, CameraShakingParam& out) {
    // Reset first, so a missing resource or a wrong array size leaves a default-constructed
    // preset.
    out = CameraShakingParam();
    if (res == nullptr) return;
    const SArray<int32_t> values = res->getFx32Array(MemberName("value"));
    const SArray<int32_t> intervals = res->getFx32Array(MemberName("interval"));
    const SArray<int32_t> times = res->getInt32Array(MemberName("times"));
    const SArray<unsigned char> flags = res->getBoolArray(MemberName("flags"));
    QZK_ASSERT_MSG(values.size() == 6 && intervals.size() == 6 && times.size() == 6 && flags.size() == 6,
                   "valueArray.size() == 6 && intervalArray.size() == 6 && timesArray.size() == 6 && "
                   "flagsArray.size() == 6");
    // Each of the four arrays must hold exactly 6 entries before anything is copied.
    if (values.size() != 6 || intervals.size() != 6 || times.size() != 6 || flags.size() != 6) return;
    for (int i = 0; i < 6; ++i) {
        out.value[i] = values[i];
        out.interval[i] = intervals[i];
        out.times[i] = times[i];
        // Flags pack into a bitmask, bit i for entry i: flags 1,0,1,0,0,0 give 5.
        if (flags[i] != 0) out.flags |= 1u << i;
    }
}

void CameraBehavior::loadPositionCurveParam(const SResource* res, CameraPositionCurve& out) {
    // Unlike the shake reader, a missing resource leaves out unchanged.
    if (res == nullptr) return;
    const int32_t n = res->getArraySize(MemberName("time"));
    // time, x, y and z need equal lengths, because each axis curve pairs the time keys with one
    // coordinate.
    const bool equal = n == res->getArraySize(MemberName("x")) && n == res->getArraySize(MemberName("y")) &&
                       n == res->getArraySize(MemberName("z"));
    QZK_ASSERT_MSG(equal,
                   "curveParamRes->getArraySize(MemberName(\"time\")) == "
                   "curveParamRes->getArraySize(MemberName(\"x\")) && "
                   "curveParamRes->getArraySize(MemberName(\"time\")) == "
                   "curveParamRes->getArraySize(MemberName(\"y\")) && "
                   "curveParamRes->getArraySize(MemberName(\"time\")) == "
                   "curveParamRes->getArraySize(MemberName(\"z\"))");
    // The percent flag is read even when the lengths differ, but the curves then keep their
    // previous contents.
    out.mPercentTime = res->getBool(MemberName("ispercenttime"));
    if (!equal) return;
    // x, y and z are each a curve over the same time keys. setPositionCurveMaxTime reads the last
    // time key from mX.
    out.mX.load(res, "time", "x");
    out.mY.load(res, "time", "y");
    out.mZ.load(res, "time", "z");
}

// beginSectionJump uses the duration and the down-slope pitch and radius targets and rates;
// endSectionJump uses the back speeds.
void CameraBehavior::loadSectionJumpParam(const SResource* res, SectionJumpParam& out) {
    out.delay = srFx32(res, "delay");
    out.duration = srFx32(res, "duration");
    out.rest = srFx32(res, "rest");
    out.slowFactor = srFx32(res, "slowfactor");
    out.upSlopePitchAngle = srFx32(res, "upslopepitchangle");
    out.upSlopePitchRotateSpeed = srFx32(res, "upslopepitchrotatespeed");
    out.downSlopePitchAngle = srFx32(res, "downslopepitchangle");
    out.downSlopePitchRotateSpeed = srFx32(res, "downslopepitchrotatespeed");
    out.radius = srFx32(res, "radius");
    out.radiusSpeed = srFx32(res, "radiusspeed");
    out.radiusBackSpeed = srFx32(res, "radiusbackspeed");
    out.pitchRotateBackSpeed = srFx32(res, "pitchrotatebackspeed");
}

void CameraBehavior::loadStartLineCameraParam(const SResource* res, CameraPositionCurve& out) {
    // The curve keys sit under a curve child, with the timing values beside it.
    loadPositionCurveParam(srChild(res, "curve"), out);
    out.mDelay = srFx32(res, "delay");
    // This duration is the base that percent-time curves scale against in setPositionCurveMaxTime.
    out.mDuration = srFx32(res, "duration");
    out.mSmoothFollowSpeed = srFx32(res, "smoothfollowspeed");
}

void CameraBehavior::LoadRaceEndCameraParam(const SResource* res, CameraPositionCurve& left,
                                            CameraPositionCurve& right) {
    loadPositionCurveParam(srChild(res, "leftcurve"), left);
    loadPositionCurveParam(srChild(res, "rightcurve"), right);
    // Both sides share the delay, duration and smooth follow speed.
    left.mDelay = right.mDelay = srFx32(res, "delay");
    left.mDuration = right.mDuration = srFx32(res, "duration");
    left.mSmoothFollowSpeed = right.mSmoothFollowSpeed = srFx32(res, "smoothfollowspeed");
}
