// CameraBehavior: the shared placement step (chase offset, curve offset,
// driver's view), the fixed and stay modes and the vector helpers.
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// Returns v scaled to unit length by gSafeNormalize, as a value, so calls can nest inside vector
// expressions.
Vector3Fx unit(const VecFx32& v) {
    Vector3Fx r;
    gSafeNormalize(&v, &r);
    return r;
}

// Returns the cross product a × b as a value.
Vector3Fx cross(const VecFx32& a, const VecFx32& b) {
    Vector3Fx r;
    VEC_CrossProduct(&a, &b, &r);
    return r;
}

// Row r of a 3×3 matrix; the kart's body frame gives up from row 1 and forward from row 2.
Vector3Fx row(const Matrix33Fx& m, int r) { return Vector3Fx(m.m[r][0], m.m[r][1], m.m[r][2]); }

}  // namespace

// Rotates v in place about axis, turning the angle into a table index and taking sine and cosine
// from the tables.
void CameraBehavior::rotAxisDeg(const VecFx32& axis, fx32 degrees, VecFx32* v) {
    const int idx = gCameraAngleIndex(degrees);
    MtxFx43 m;
    MTX_RotAxis43(&m, &axis, gSinIdx(idx), gCosIdx(idx));
    // The input is copied first so that the source and the destination handed to MTX_MultVec43 are
    // separate objects.
    const VecFx32 in = *v;
    MTX_MultVec43(&in, &m, v);
}

// Moves from toward to by at most speed × dt and never past to: from 2.0 away with speed 5.0 and
// dt 0.1, reach is 0.5, so out lies 0.5 along the way; from 0.3 away, step is 0.3 and out lands on
// to.
void CameraBehavior::smoothPosition(const VecFx32& from, const VecFx32& to, fx32 speed, fx32 dt, VecFx32& out) {
    // Equal points return at once, because their difference has no direction to normalise.
    if (from.x == to.x && from.y == to.y && from.z == to.z) {
        out = from;
        return;
    }
    VecFx32 d;
    VEC_Subtract(&to, &from, &d);
    const fx32 distance = VEC_Distance(&from, &to);
    const fx32 reach = gMulFx32(speed, dt);
    const fx32 step = distance < reach ? distance : reach;
    const Vector3Fx n = unit(d);
    const VecFx32 start = from;
    VEC_MultAdd(step, &n, &start, &out);
}

void CameraBehavior::setCamera(fx32 dt, const VecFx32& target, const VecFx32& forward, const VecFx32& up,
                               Boolean smooth) {
    // The axis across up and forward: pitch turns about it, and the curve's X offset runs along
    // it.
    const Vector3Fx side = unit(cross(up, forward));
    const Vector3Fx t(target), a(forward), b(up);
    if (mMode == CM_POSITIONCURVE && mCurve != nullptr) {
        // With fractional key times, u is the elapsed time over mMaxTime (1.0 of 4.0 gives 0.25);
        // otherwise the raw time is used.
        const fx32 u = mCurve->mPercentTime ? gDivFx32(mCurveTime, mCurve->mMaxTime) : mCurveTime;
        const Vector3Fx offset = side * mCurve->mX.getY(u) + b * mCurve->mY.getY(u) + a * mCurve->mZ.getY(u);
        const Vector3Fx eye = t + offset;
        // look is the unit direction of the offset, and right and up are rebuilt from it and the
        // kart's up so that all three are orthogonal.
        const Vector3Fx look = unit(eye - t);
        const Vector3Fx right = unit(cross(b, look));
        const Vector3Fx upAxis = unit(cross(look, right));
        if (mCamera != nullptr) mCamera->setAll(eye, look, upAxis, right);
        mEye = eye;
        return;
    }
    // Slot 1 of the two-slot radius, pitch, yaw and field-of-view arrays serves the far position;
    // every other position type uses slot 0.
    const int c = mPositionType == CPT_FAR ? 1 : 0;
    // The eye starts radius behind the target along forward: radius 3.0 with forward (0,0,1) gives
    // (0,0,-3). Pitch then turns it about the side axis, and yaw turns it about up.
    VecFx32 d = -(a * mRadius[c]);
    rotAxisDeg(side, mPitch[c], &d);
    rotAxisDeg(b, mYaw[c], &d);
    const Vector3Fx aim = b * mAimHeight + a * mAimLength;
    // The first placement takes both offsets as they are, so the camera does not glide in from
    // zero. Later smoothed calls move the eye offset at mFollowSpeed and the aim offset at a fixed
    // 5.0.
    if (!mPrevPlacement) {
        mPrevPlacement = True;
        mEyeOffset = d;
        mAimOffset = aim;
    } else if (smooth) {
        VecFx32 eyeOffset, aimOffset;
        smoothPosition(mEyeOffset, d, mFollowSpeed, dt, eyeOffset);
        smoothPosition(mAimOffset, aim, 5 * 4096, dt, aimOffset);
        mEyeOffset = eyeOffset;
        mAimOffset = aimOffset;
    } else {
        mEyeOffset = d;
        mAimOffset = aim;
    }
    // With a zero eye offset, look stays straight down -z. Otherwise it comes from the unsmoothed
    // offset d, lowered along up by the aim-drop ramp's current value.
    Vector3Fx look(0, 0, -4096);
    if (mEyeOffset != Vector3Fx()) look = unit(Vector3Fx(d) - b * mRamps[RAMP_AIMDROP].mCurrent);
    // Without a car, world up stands in for the lane's ground normal.
    const Vector3Fx normal = mCar != nullptr ? mCar->getTrackPosition()->mLane.mGroundNormal : Vector3Fx(0, 4096, 0);
    if (mPositionType == CPT_DRIVER) {
        // mDriverUp closes the fraction mSmoothBetweenSection of its gap to the normal on each
        // call and is renormalised (0.25 covers a quarter of the remaining gap). The eye sits at
        // the target, raised only by the aim offset's y.
        if (normal != mDriverUp) mDriverUp = unit(mDriverUp + (normal - mDriverUp) * mSmoothBetweenSection);
        const Vector3Fx s = cross(mDriverUp, look);
        const Vector3Fx l = cross(s, mDriverUp);
        const Vector3Fx eye(t.x, fxa::add32(t.y, mAimOffset.y), t.z);
        if (mCamera != nullptr) mCamera->setAll(eye, l, mDriverUp, s);
        mEye = eye;
        return;
    }
    // Only inertia mode places the chase camera here. Other modes keep the updated offsets but
    // leave the camera and mEye as they were.
    if (mMode != CM_INERTIA) return;
    const Vector3Fx eye = t + mAimOffset + mEyeOffset;
    const Vector3Fx right = unit(cross(b, look));
    const Vector3Fx upAxis = unit(cross(look, right));
    look = unit(look);
    // Resetting mDriverUp to the current normal means a switch to the driver's view eases from the
    // ground, not from an old value.
    mDriverUp = normal;
    if (mCamera != nullptr) mCamera->setAll(eye, look, upAxis, right);
    mEye = eye;
}

// Field of view and pitch follow the kart's speed, while the radius curve is keyed by the new
// field of view. Yaw is zeroed, and placement is unsmoothed.
void CameraBehavior::updateFixedMode(fx32 dt) {
    if (mCar == nullptr) return;
    const Vector3Fx forward = unit(row(mCar->mBodyFrame, 2));
    const Vector3Fx up = unit(row(mCar->mBodyFrame, 1));
    // Without a behavior the speed is 0, so each curve is read at its start.
    const fx32 speed = mBehavior != nullptr ? mBehavior->mSpeed : 0;
    const int c = mPositionType == CPT_FAR ? 1 : 0;
    const Curve& fov = c == 1 ? mFarFovCurve : mFovCurve;
    const Curve& radius = c == 1 ? mFarRadiusCurve : mRadiusCurve;
    const Curve& pitch = c == 1 ? mFarPitchCurve : mPitchCurve;
    mFov[c] = fov.getY(speed);
    mRadius[c] = radius.getY(mFov[c]);
    mYaw[c] = 0;
    mPitch[c] = pitch.getY(speed);
    if (mCamera != nullptr) mCamera->viewAngle = mFov[c];
    updateCurValueByModifier(dt);
    setCamera(dt, mCar->mPosition, forward, up, False);
    mForward = forward;
}

// While the behavior's stay release is positive, inertia mode runs instead. Otherwise the camera
// faces the kart's moving direction and draws back over time.
void CameraBehavior::updateStayCamera(fx32 dt) {
    if (mBehavior != nullptr && mBehavior->mStayRelease > 0) {
        updateInertiaMode(dt);
        return;
    }
    mStayDir = movingDirection();
    mStay = True;
    mRamps[RAMP_PITCH].setTarget(mFallDownPitchTarget, mFallDownPitchSpeed);
    // The timer advances at the rate in mStayTimer[1]: a rate of 2.0 with dt 0.5 adds 1.0.
    mStayTimer[0] = fxa::add32(mStayTimer[0], gMulFx32(dt, mStayTimer[1]));
    const int c = mPositionType == CPT_FAR ? 1 : 0;
    const fx32 timer = mStayTimer[0];
    mFov[c] = (c == 1 ? mFarFovCurve : mFovCurve).getY(timer);
    // The radius accumulates: each call adds the field-of-view value and timer × dt, so radius
    // 3.0, value 0.5, timer 1.0 and dt 0.1 give 3.6.
    mRadius[c] = fxa::add32(fxa::add32(mRadius[c], mFov[c]), gMulFx32(timer, dt));
    mPitch[c] = (c == 1 ? mFarPitchCurve : mPitchCurve).getY(timer);
    // Both slots lose their yaw, so a change of position type keeps the view straight.
    mYaw[0] = mYaw[1] = 0;
    updateCurValueByModifier(dt);
    const Vector3Fx dir = unit(mStayDir);
    const Vector3Fx normal = unit(mCar->getTrackPosition()->mLane.mGroundNormal);
    setCamera(dt, mCar->mPosition, dir, normal, False);
    mForward = dir;
    if (mCamera != nullptr) mCamera->viewAngle = mFov[c];
    mModifier->update(dt);
}

// Velocity direction and slide direction are weighted by their speeds, then normalised: speed 3
// along z and slide 1 along x give (1,0,3)/√10. When both speeds are 0 the sum has no direction,
// so the flat heading is used.
Vector3Fx CameraBehavior::movingDirection() const {
    if (mBehavior == nullptr) return flatForward();
    if (mBehavior->mSpeed == 0 && mBehavior->mSlideSpeed == 0) return flatForward();
    Vector3Fx w = mBehavior->mVelocityDir * mBehavior->mSpeed + mBehavior->mSlideDir * mBehavior->mSlideSpeed;
    w.normalize();
    return w;
}

// The heading comes from the behavior's car direction or the body frame's forward row, flattened
// to y = 0 and normalised.
Vector3Fx CameraBehavior::flatForward() const {
    Vector3Fx d = mBehavior != nullptr ? mBehavior->mCarDir : row(mCar->mBodyFrame, 2);
    d.y = 0;
    d.normalize();
    return d;
}
