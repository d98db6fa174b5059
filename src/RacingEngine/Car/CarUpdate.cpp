// Car: the frame steps before and after collision: the controller and the
// behaviour run, then the kart's frames, position, ground point, sphere,
// bubble-shield float, timers and collision box follow the behaviour's pose.
#include "General/Collision/CollisionManager.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/EngineSound.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {
// Fixed point, with 4096 as 1.0: these are 0.25, 0.5 and 1.0.
constexpr fx32 kQuarter = 1024;
constexpr fx32 kHalf = 2048;
constexpr fx32 kOne = 4096;
// A second of shield time is half a turn of the float's sine: 180 degrees.
constexpr int32_t kFloatDegreesPerSecond = 180;
// Radius of the sphere a computer kart is seen by (10.0).
constexpr fx32 kVisibilityRadius = 40960;

// Never goes below zero. For example, t = 1000 and dt = 1365 gives 0, not -365.
fx32 countDown(fx32 t, fx32 dt) { return t > dt ? t - dt : 0; }

// Each frame holds side, up and forward as rows 0, 1 and 2.
void setRow(Matrix33Fx& m, int r, const Vector3Fx& v) {
    m.m[r][0] = v.x;
    m.m[r][1] = v.y;
    m.m[r][2] = v.z;
}
}  // namespace

// Runs once per frame before collision. mWeaponUsed is cleared first on every frame. Without a
// driver, nothing after that runs, lap counting included. While mDelegated is set, the controller
// and the behaviour are skipped, and the kart keeps whatever pose the behaviour last held.
void Car::updateBeforeCollision(fx32 dt, Boolean recordLapTimes) {
    mDt = dt;
    mWeaponUsed = False;
    if (mDriver == nullptr) return;
    if (mType == TYPE_PLAYER && mEngineSound != nullptr) updateEngineSound();
    if (!mDelegated) {
        updateController(dt);
        updateBehavior(dt);
    }
    QZK_ASSERT_MSG(!mStartLineRender, "!IsEnableStartlineRender()");
    if (mType == TYPE_PLAYER) mDriver->update(dt);
    updateLaps(recordLapTimes);
}

void Car::updateEngineSound() {
    if (KartRace::get().isSceneRaceOver()) mEngineSound->Stop();
    else mEngineSound->Update();
}

// Re-reads mPosition from the behaviour each frame, so the bubble lift of the previous frame does
// not pile up. mBoxFrame starts over from the body frame, so a turn added by computeRotationMatrix
// lasts only until the next call.
void Car::updateBodyFrame() {
    Vector3Fx forward, up;
    getBehaviorPose(mPosition, forward, up);
    const Vector3Fx side = up.crossProduct(forward);
    setRow(mBodyFrame, 0, side);
    setRow(mBodyFrame, 1, up);
    setRow(mBodyFrame, 2, forward);
    mBoxFrame = mBodyFrame;
}

// The height above ground is taken from the last ramp while one is set, otherwise from the lane's
// ground point. For example, y 3.0 over ground 1.0 gives 2.0.
void Car::updateGroundFrame() {
    mGroundFrame = mBodyFrame;
    if ((mBehavior.mStatus & (VORCarBehavior::CBS_JUMP | VORCarBehavior::CBS_ROLLINAIR)) != 0) {
        // In a jump or roll the shadow and ground effects stay upright,
        // turned only about the vertical.
        Vector3Fx forward(mBodyFrame.m[2][0], 0, mBodyFrame.m[2][2]);
        // Dropping y shortens the forward vector whenever the kart pitches, so it is normalised
        // again.
        forward.normalize();
        const Vector3Fx up(0, kOne, 0);
        setRow(mGroundFrame, 0, up.crossProduct(forward));
        setRow(mGroundFrame, 1, up);
        setRow(mGroundFrame, 2, forward);
    }
    const fx32 ground = mLastRamp != nullptr ? mLastRampHeight : mTrackPosition->mLane.mGroundPosition.y;
    mRenderer.mHeightAboveGround = fxa::sub32(mPosition.y, ground);
}

// The order matters: frames first, then the renderer and camera. The sphere centre is set before
// liftOnBubble, so the sphere stays unlifted. The box is refreshed after the lift and follows the
// lifted position. Computer karts never rebuild mGroundFrame here, so they hand the renderer its
// old value.
void Car::updateAfterCollision(fx32 dt, Car*) {
    if (mType == TYPE_PLAYER) updateBehaviorScale();
    updateBodyFrame();
    if (mType == TYPE_PLAYER) updateGroundFrame();
    mGroundPoint = mTrackPosition->mLane.mGroundPosition;
    if (mType == TYPE_PLAYER) mRenderer.mScale = mBehavior.getScale();

    mRenderer.mPosition = mPosition;
    mRenderer.mBodyFrame = mBodyFrame;
    mRenderer.mGroundFrame = mGroundFrame;
    mRenderer.update(dt);
    if (mCameraBehavior != nullptr) mCameraBehavior->update(dt);

    mSphere.mCenter = mPosition;
    if (mBehavior.haveBubbleShield() && mBehavior.getCurrentState() != VORCarBehavior::BS_TURNAROUND) liftOnBubble();

    if (mInvincibleTime > 0) mInvincibleTime = countDown(mInvincibleTime, dt);
    mThrownBack.follow(mPosition);
    if (mLightningHitTime > 0) mLightningHitTime = countDown(mLightningHitTime, dt);
    // Unlike the two timers above, the dark time may overshoot below zero. It is then pinned at 0,
    // and the dark state is cleared exactly once.
    if (mDarkTime > 0) {
        mDarkTime -= dt;
        if (mDarkTime <= 0) {
            mDarkTime = 0;
            set_dark(false);
        }
    }

    RefreshCollidePosition();
    updateVisibility();
    if (mType == TYPE_PLAYER) updateVoiceChecks(dt);
}

// The sine angle is t × 180 degrees, and the lift is 0.5 plus a quarter of its sine. At t = 0.5 s
// the angle is 90 degrees and the lift 0.75. At 1.5 s it is 270 degrees and the lift 0.25.
fx32 Car::sBubbleLift(fx32 t) {
    const uint16_t index = Angle::degreesToIndex(fxa::mul32(t, kFloatDegreesPerSecond));
    return fxa::add32(kHalf, gMulFx32(kQuarter, gSinIdx(index)));
}

void Car::liftOnBubble() {
    Vector3Fx up = mBehavior.mCarUp;
    up.normalize();
    const fx32 lift = sBubbleLift(mBehavior.mBubbleTime);
    mPosition = mPosition + up * lift;
    mRenderer.mPosition = mPosition;
}

// The box is centred 0.5 above the kart, with half-extents of 1.0 on each axis, and turned by the
// box frame. A scene must exist (asserted) for the collide world to be told.
void Car::RefreshCollidePosition() {
    mBox.mCenter = OPC::Point(mPosition.x, fxa::add32(mPosition.y, kHalf), mPosition.z);
    mBox.mExtents = OPC::Point(kOne, kOne, kOne);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) mBox.mRot.m[r][c] = mBoxFrame.m[r][c];
    mBoundVolume.CreateFrom(mBox);
    QZK_ASSERT_MSG(KartRace::get().hasScene(), "mCollideWorld");
    KartRace::get().GetCollideWorld()->UpdateCollisionMeta(this);
}

void Car::updateVisibility() {
    if (mType == TYPE_PLAYER) {
        mIsVisible = True;
        return;
    }
    const Camera* camera = CameraManager::mCurrentCamera;
    Vector3Fx position, forward, up;
    getBehaviorPose(position, forward, up);
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(position, kVisibilityRadius, FarPlane_Medium) : False;
}
