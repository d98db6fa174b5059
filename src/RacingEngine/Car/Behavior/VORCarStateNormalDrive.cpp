// VORCarStateNormalDrive: set-up, the frame, steering, speed, boost and the
// driver figure's animation.
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"

#include <cstdio>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/RacingMath.h"

namespace {

constexpr fx32 kOne = 4096;
// 0.2 and 0.3 (0.2998) of the road friction.
constexpr fx32 kFriction02 = 819;
constexpr fx32 kFriction03 = 1228;

// Reads the live gamepad's A button rather than the kart's action, so brake's two tests follow the
// pad whichever kart is braking.
bool acceleratorHeld() { return (InputManager::instance()->getGamePad().getCurrent() & BUTTON_A) != 0; }

fx32 fxAbs(fx32 v) { return v < 0 ? -v : v; }

}  // namespace

void VORCarStateNormalDrive::init(const SResource* carRes) {
    CarState::init(carRes);
    mAccelLimit = mBehavior->mAcceleration;
    mReverseAccelLimit = mBehavior->mReverseAccelLimit;
    mMass = mBehavior->mMass;
    mEngineStrength = mBehavior->mEngineStrength;
    mFriction = VORCarBehavior::sCommonParam.mCarFriction;
    mHandling = mBehavior->mHandling;
    mMaxSpeed = mBehavior->mMaxSpeed;
    readCatchUpBoost();
}

void VORCarStateNormalDrive::readCatchUpBoost() {
    ConfigFile* config = GetGlobalConfig();
    // Rank 0 reads "CatchupBoost1"; the value counts whole speed units that accelerate adds to the
    // top speed while catching up.
    const std::string key = "CatchupBoost" + std::to_string(mBehavior->getCar().mAIRank + 1);
    int value = 0;
    bool found = false;
    if (config != nullptr) {
        // Sets the shared config's current path as a side effect and leaves it pointing at
        // Module.AI.
        config->setCurrentPath("Module.AI");
        found = config->getProperty_Int(key.c_str(), value);
    }
    if (found) {
        mCatchUpBoost = value;
        std::printf("Catchup Boost = %d\n", mCatchUpBoost);
    } else {
        // A missing config and a missing key both fall back to 5.
        mCatchUpBoost = 5;
        std::printf("Catchup Boost configuration not available. Use default = %d.\n", mCatchUpBoost);
    }
}

void VORCarStateNormalDrive::begin(const VORCarAction& action) {
    CarStatusState::begin(action);
    if (mDriverRef != nullptr) mDriverRef->changeState(CarDriver::DS_GOSTRAIGHT);
}

void VORCarStateNormalDrive::update(fx32 dt) {
    // Order matters here. Speed resets the rotation step that rotation may reuse next frame, the
    // animation sees the new speed, and a hop comes after the speed so the jump starts from it.
    CarStatusState::update(dt);
    updateRotation(dt);
    if ((mBehavior->mStatus & VORCarBehavior::CBS_BOOST) != 0) updateBoostSpeed(dt);
    else updateSpeed(dt);
    updateAnimation();
    hop();
    landingSound();
}

void VORCarStateNormalDrive::landingSound() {
    VORCarBehavior& b = *mBehavior;
    // Any period in the air clears the flag, so the sound plays once per landing.
    if (b.isPeriodOnGround() == 0) {
        mLanded = False;
        return;
    }
    if (mLanded || !VORCarBehavior::isRaceRunning()) return;
    if (AudioDevice::sExists()) {
        AudioDevice* audio = AudioDevice::sInstance();
        const Vector3Fx& at = b.getCar().mPosition;
        const SoundCueID cue = audio->Play3DSoundCue("fs_jump");
        audio->UpdateSoundCue3DAttributes(
            cue, Math3D::vec3(Fixed::fromRaw(at.x), Fixed::fromRaw(at.y), Fixed::fromRaw(at.z)), Math3D::vec3());
    }
    // Set even without an audio device, so a missing device does not make the sound play on a
    // later frame.
    mLanded = True;
}

void VORCarStateNormalDrive::hop() {
    VORCarBehavior& b = *mBehavior;
    // A hop needs both the request and the ground. Only the landed bit is swapped for the jump
    // bit; the normal drive bit is kept.
    if ((b.mCurrentAction.mAction & VORCarAction::HOP) == 0 || !b.mOnGround) return;
    b.mStatus = (b.mStatus & ~VORCarBehavior::CBS_LANDED) | VORCarBehavior::CBS_JUMP;
    // Written directly with 3.0, where the drift uses setGravitySpeed for the same value.
    b.mGravitySpeed = 3 * kOne;
    if (b.getCar().getLastCollidedRamp() != nullptr) b.getCar().mRampJump = True;
}

void VORCarStateNormalDrive::updateRotation(fx32 dt) {
    VORCarBehavior& b = *mBehavior;
    const fx32 s = b.mSpeed;
    if (!b.mOnGround) return;
    // A standing kart with no slide speed does not turn.
    if (s == 0 && b.mSlideSpeed <= 0) return;
    const int32_t w = b.mCurrentAction.mSteering;
    if (w == 0) return;
    const fx32 step = gMulFx32(gMulFx32(mHandling, b.mSteerMultiplier), dt);
    // The turn's sign follows the forward speed, or the slide speed when not moving forward. A
    // reversing kart with no slide gets a d of 0, which inverts the steering.
    const fx32 d = s > 0 ? s : b.mSlideSpeed;
    // Steering values other than 1 and 2 reuse the stored step as the raw rotation. That is last
    // frame's value, which updateSpeed resets to 0 except while boosting.
    fx32 rotation = mRotationStep;
    if (w == 1) rotation = d > 0 ? step : -step;
    if (w == 2) rotation = d > 0 ? -step : step;
    // Example: a step of 136, steering 1 going forward and a steer factor of 0.5 add 68 to the
    // rotation.
    mRotationStep = gMulFx32(b.mSteerFactor, rotation);
    b.addRotation(mRotationStep);
}

void VORCarStateNormalDrive::updateBoostSpeed(fx32 dt) {
    VORCarBehavior& b = *mBehavior;
    // The boost acceleration is the boost strength over the behaviour's mass: 20.0 over 2.0 gives
    // 10.0, about 0.17 a frame at 1/60 s, capped at the boost top speed.
    const fx32 a = gDivFx32(b.mBoostStrength, b.mMass);
    const fx32 next = fxa::add32(b.mSpeed, gMulFx32(a, dt));
    b.mSpeed = next < b.mBoostMaxSpeed ? next : b.mBoostMaxSpeed;
    b.mBoostTime = fxa::add32(b.mBoostTime, dt);
    // The boost ends on the frame its elapsed time reaches its duration.
    if (b.mBoostDuration <= b.mBoostTime) b.stopBoost();
}

bool VORCarStateNormalDrive::foldSlide(fx32 dt) {
    VORCarBehavior& b = *mBehavior;
    // Runs only while a slide speed is parked.
    if (b.mSlideSpeed <= 0) return false;
    // The height component of the heading crossed with the drift direction, the same side test the
    // drift uses.
    const fx32 cross = fxa::sub32(gMulFx32(b.mCarDir.z, b.mSlideDir.x), gMulFx32(b.mCarDir.x, b.mSlideDir.z));
    // The first frame (stored 0) always folds. After that, any change from last frame's value ends
    // the slide, hands the parked speed back as forward speed and skips the rest of the speed
    // update.
    if (mLastSlideCross != 0 && cross != mLastSlideCross) {
        b.mSpeed = b.mSlideSpeed;
        b.mSlideSpeed = 0;
        mLastSlideCross = 0;
        return true;
    }
    // The body and the drift direction turn opposite ways: the body by the body rate, summed into
    // the rotation step, and the drift direction by the slide rate about the up axis.
    fx32 slideTurn = gMulFx32(mSlideTurnRate, dt);
    const fx32 bodyTurn = gMulFx32(mBodyTurnRate, dt);
    if (cross < 0) {
        mRotationStep = fxa::sub32(mRotationStep, bodyTurn);
    } else {
        mRotationStep = fxa::add32(mRotationStep, bodyTurn);
        slideTurn = -slideTurn;
    }
    Matrix33Fx turn;
    turn.defRotate(b.mCarUp, Angle(slideTurn));
    b.mSlideDir = b.mSlideDir * turn;
    b.mSlideDir.normalize();
    b.addRotation(mRotationStep);
    mLastSlideCross = cross;
    return false;
}

void VORCarStateNormalDrive::updateSpeed(fx32 dt) {
    VORCarBehavior& b = *mBehavior;
    const fx32 c = b.mSpeed;
    // Reset each frame, so the only rotation added here is the slide fold's.
    mRotationStep = 0;
    if (foldSlide(dt)) return;
    const int32_t bits = b.mCurrentAction.mAction;
    // Off the ground or off the track, every input coasts.
    const bool driving = b.mOnGround && b.mInTrack;
    fx32 d = 0;
    // Accelerate wins over brake when both bits are set.
    if ((bits & (VORCarAction::ACCELERATE | VORCarAction::ACCELERATE_HOLD)) != 0 && driving) {
        d = accelerate(c, dt);
    } else if ((bits & VORCarAction::BRAKE) != 0 && driving) {
        // A false from brake leaves the speed and the movement direction as they were.
        if (!brake(c, dt, d)) return;
    } else {
        d = coast(c, dt);
    }
    // A resting kart is held at 0 whatever the result, and the movement direction follows the
    // heading.
    b.mSpeed = b.mResting ? 0 : d;
    b.mVelocityDir = b.mCarDir;
    b.mVelocityDir.normalize();
}

fx32 VORCarStateNormalDrive::accelerate(fx32 c, fx32 dt) {
    VORCarBehavior& b = *mBehavior;
    const fx32 m = gDivFx32(mEngineStrength, mMass);
    // Accelerating while reversing into a border starts from a standstill.
    if (c < 0 && b.mBorderHit) c = 0;
    const fx32 friction = gMulFx32(kFriction02, mFriction);
    // Friction of 0.2 of the road's works against the engine going forward and with it otherwise;
    // the sum is capped by the acceleration limit.
    fx32 a = c > 0 ? fxa::sub32(m, friction) : fxa::add32(m, friction);
    if (a > mAccelLimit) a = mAccelLimit;
    const fx32 w = gMulFx32(a, dt);
    fx32 d = fxa::add32(c, w);
    // -1.0 in the override means none, so the kart's own top speed is used.
    fx32 top = b.mMaxSpeedOverride == -kOne ? mMaxSpeed : b.mMaxSpeedOverride;
    // Catch-up replaces any override with the top speed plus the boost units: 20.0 plus 5 gives
    // 25.0, and a smallest coefficient of 0.8 then makes a cap of 20.0.
    if (b.mCatchUp != 0) top = fxa::add32(mMaxSpeed, mCatchUpBoost * kOne);
    fx32 cap = gMulFx32(top, b.mSpeedCoefficient.getMinCoefficient());
    if (d >= cap) {
        // The cap does not drop to the top speed at once: it falls from the
        // cap stored the frame before by the deceleration per second, at half
        // that rate for computer karts.
        fx32 k = VORCarBehavior::sCommonParam.mMaxSpeedDeceleration;
        const Car::EType type = b.getCar().mType;
        if (type == Car::TYPE_CPU || type == Car::TYPE_REMOTE_CPU) k /= 2;
        const fx32 decayed = fxa::sub32(b.mSpeedCap, gMulFx32(k, dt));
        if (decayed > cap) cap = decayed;
    }
    // Stored on every call, so next frame's decay starts from this frame's cap.
    b.mSpeedCap = cap;
    if (d > cap) {
        // Example: from 22.0 with a gain of 0.5 and a cap of 20.0, d is 22.5, which is 2.5 above,
        // so it drops back to 22.0 less friction. From 19.8, the new 20.3 is only 0.3 above and is
        // clamped to 20.0.
        if (w < fxa::sub32(d, cap)) {
            // Further above the cap than a frame's gain: the gain is taken
            // back and only friction slows the kart, so a kart leaving a
            // boost comes back to its top speed slowly.
            d = fxa::sub32(d, w);
            if (d > 0) d = fxa::add32(d, gMulFx32(gMulFx32(-kFriction03, mFriction), dt));
        } else {
            d = cap;
        }
    }
    return d;
}

bool VORCarStateNormalDrive::brake(fx32 c, fx32 dt, fx32& d) {
    VORCarBehavior& b = *mBehavior;
    // The braking force is the engine strength over the mass, pointed backwards.
    const fx32 g = -gDivFx32(mEngineStrength, mMass);
    const fx32 friction = gMulFx32(kFriction02, mFriction);
    fx32 h = 0;
    bool stopped = false;
    if (c <= 0) {
        // Standing exactly still with the pad's accelerate held ends the whole update without
        // writing the speed.
        if (acceleratorHeld() && c == 0) return false;
        h = fxa::add32(g, friction);
        // mReverseAccelLimit acts as a floor: a more negative reverse acceleration is raised to
        // it.
        if (h < mReverseAccelLimit) h = mReverseAccelLimit;
    } else {
        // Braking while moving forward runs at twice the engine-plus-friction deceleration.
        h = 2 * fxa::sub32(g, friction);
        // Below 1.0 with the pad's accelerate held, the brake request is removed from the action
        // and the kart stops at 0.
        if (c < kOne && acceleratorHeld()) {
            b.mCurrentAction.mAction &= ~VORCarAction::BRAKE;
            stopped = true;
        }
    }
    d = stopped ? 0 : fxa::add32(c, gMulFx32(h, dt));
    const fx32 limit = gMulFx32(mMaxSpeed, b.mSpeedCoefficient.getMinCoefficient());
    // Reverse speed is limited to the top speed times the smallest coefficient: 20.0 times 0.5
    // gives -10.0.
    if (d < 0 && -d > limit) d = -limit;
    return true;
}

fx32 VORCarStateNormalDrive::coast(fx32 c, fx32 dt) const {
    // In the air there is no friction, so the speed is kept.
    const fx32 f = mBehavior->mOnGround ? fxAbs(gMulFx32(dt, gMulFx32(-kFriction03, mFriction))) : 0;
    // Friction never carries the speed past 0: a speed of 0.1 with 0.2 of friction this frame
    // stops at 0.
    if (fxAbs(c) < f) return 0;
    return c > 0 ? fxa::sub32(c, f) : fxa::add32(c, f);
}

void VORCarStateNormalDrive::updateAnimation() {
    VORCarBehavior& b = *mBehavior;
    if (mDriverRef == nullptr) return;
    const int32_t w = b.mCurrentAction.mSteering;
    const CarDriver::DriverState bySteering =
        w == 1 ? CarDriver::DS_TURNLEFT : (w == 2 ? CarDriver::DS_TURNRIGHT : CarDriver::DS_GOSTRAIGHT);
    // The boost check comes before the air check, so a boosting kart in the air still shows the
    // steering pose.
    if ((b.mStatus & VORCarBehavior::CBS_BOOST) != 0) {
        // State 17 greets the boost in its first frame.
        const bool began = (b.mPrevStatus & VORCarBehavior::CBS_BOOST) == 0;
        mDriverRef->changeState(began ? CarDriver::DriverState(17) : bySteering);
        return;
    }
    if (!b.mOnGround) {
        mDriverRef->changeState(CarDriver::DriverState(8));  // in the air
        return;
    }
    // On the ground at 0, or reversing, the figure keeps its last pose.
    if (b.mSpeed <= 0) return;
    mDriverRef->changeState(bySteering);
}
