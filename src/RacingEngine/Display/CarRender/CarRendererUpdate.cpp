// CarRenderer: the per-frame step: blinking, the driver's alpha and jitter,
// the particle effects that follow the kart's speed and road surface, and
// the power-up looks.
#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"

namespace {

constexpr fx32 kBlinkRate = 3 * FX32_ONE;
constexpr fx32 kBlinkFloor = 409;          // 0.1 and below reflect
constexpr fx32 kBlinkMirror = 820;         // twice 0.1
constexpr fx32 kMinEffectSpeed = 2048;     // 0.5
constexpr fx32 kDustFullSpeed = 102400;    // 25.0
constexpr fx32 kSplashFullSpeed = 122880;  // 30.0
constexpr fx32 kMinVelocityScale = 819;    // 0.2

}  // namespace

void CarRenderer::update(fx32 dt) {
    updateBlink(dt);
    if (mDriver != nullptr) mDriver->setAlpha(mBlinkAlpha);
    doCarBodyShaking();
    updateParticleSystem(dt);
    if (mBSRenderer != nullptr && mCar != nullptr && mCar->mBehavior.haveBubbleShield()) mBSRenderer->update(dt);
    if (mLightningHitRenderer != nullptr && showsStrikeHit()) mLightningHitRenderer->update(dt);
}

// The alpha swings between about 0.1 and 1.0 at 3.0 a second; it is not
// clamped above 1.0, and is exactly 1.0 once the time has run out: a time
// that ends at 0 exactly ends the blink too (else the kart would stay
// translucent, the blink no longer running).
void CarRenderer::updateBlink(fx32 dt) {
    if (mBlinkTime <= 0) return;
    mBlinkAlpha = fxa::add32(mBlinkAlpha, gMulFx32(mBlinkRate, dt));
    if (mBlinkAlpha > FX32_ONE) mBlinkRate = -kBlinkRate;
    if (mBlinkAlpha <= kBlinkFloor) {
        mBlinkAlpha = kBlinkMirror - mBlinkAlpha;
        mBlinkRate = kBlinkRate;
    }
    mBlinkTime = fxa::sub32(mBlinkTime, dt);
    if (mBlinkTime <= 0) {
        mBlinkAlpha = FX32_ONE;
        mBlinkTime = 0;
    }
}

bool CarRenderer::showsStrikeHit() const { return mCar != nullptr && (mCar->mStrikeLook != 0 || mCar->mDarkTime > 0); }

Vector3Fx CarRenderer::movingDirection() const {
    const VORCarBehavior& b = mCar->mBehavior;
    if (b.mSpeed == 0 && b.mSlideSpeed == 0) return b.mCarDir;
    Vector3Fx dir = b.mVelocityDir * b.mSpeed + b.mSlideDir * b.mSlideSpeed;
    dir.normalize();
    return dir;
}

void CarRenderer::updateParticleSystem(fx32 dt) {
    if (!mIsAI && mSpeedLineTime > 0) {
        mSpeedLineTime = mSpeedLineTime > dt ? mSpeedLineTime - dt : 0;
        if (mSpeedLine != nullptr) mSpeedLine->_update(dt);
    }
    if (mCar == nullptr) return;
    if (mDust != nullptr) updateSurfaceEffect(mDust, nullptr, mDustRequest, kDustFullSpeed, dt);
    if (mSplash != nullptr && mSplashL != nullptr)
        updateSurfaceEffect(mSplash, mSplashL, mSplashRequest, kSplashFullSpeed, dt);
}

void CarRenderer::updateSurfaceEffect(Ogre::ParticleSystem* a, Ogre::ParticleSystem* b, Boolean on, fx32 full,
                                      fx32 dt) {
    Ogre::ParticleSystem* systems[2] = {a, b};
    bool emit = false;
    fx32 scale = 0;
    if (on) {
        const VORCarBehavior& behavior = mCar->mBehavior;
        const fx32 speed = behavior.mSpeed;
        const Vector3Fx moving = movingDirection();
        emit = behavior.mCarDir.dotProduct(moving) >= 0 && speed >= kMinEffectSpeed;
        if (emit) {
            scale = FX_Div(speed, full);
            scale = scale < kMinVelocityScale ? kMinVelocityScale : (scale > FX32_ONE ? FX32_ONE : scale);
        }
    }
    for (Ogre::ParticleSystem* s : systems) {
        if (s == nullptr) continue;
        s->setEmitting(emit);
        if (emit && s->getNumEmitters() > 0) s->getEmitter(0)->setParticleVelocityScale(scale);
        s->_update(dt);
    }
}
