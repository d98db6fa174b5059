// VORCarBehavior: the effects that run beside the states: boost, bubble
// shield and anchor drag.
#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/GamePlay/KartGameServices.h"

// No race counts as not running, so the boost sound stays off outside a race.
bool VORCarBehavior::isRaceRunning() { return KartRace::get().hasRace() && !KartRace::get().isRaceOver(); }

void VORCarBehavior::beginBoost(fx32 duration, Boolean, Boolean playSound) {
    // A boost that is already running is neither restarted nor extended: its time and duration
    // stay as they are.
    if ((mStatus & CBS_BOOST) != 0) return;
    mStatus |= CBS_BOOST;
    mBoostTime = 0;
    mBoostDuration = duration;
    // The cue plays only for the player kart, when asked, during a running race and with an audio
    // device present.
    if (isPlayerKart() && playSound && isRaceRunning() && AudioDevice::sExists())
        AudioDevice::sInstance()->PlaySoundCue("rocketboost");
}

void VORCarBehavior::stopBoost() {
    // Clears the timer, the bit and the duration, whereas clearBoostTime keeps the bit and sets
    // the duration to 1.
    mBoostTime = 0;
    mStatus &= ~CBS_BOOST;
    mBoostDuration = 0;
}

void VORCarBehavior::castBubbleShield() {
    // Casting while a shield runs restarts its timer from 0.
    mBubbleShield = 1;
    mBubbleTime = 0;
}

void VORCarBehavior::killBubbleShield() { endBubbleShield(); }

void VORCarBehavior::endBubbleShield() {
    mBubbleShield = 0;
    // Copies the car's position into the behaviour, then plays the end sound. Killing a shield
    // that is not up does both too.
    mPosition = mCar.mPosition;
    KartGameServices::get().playBubbleShieldSFX(&mCar, KartGameServices::SHIELD_END);
}

void VORCarBehavior::updateBubbleShield(fx32 dt) {
    if (mBubbleShield == 0) return;
    mBubbleTime = fxa::add32(mBubbleTime, dt);
    // The shield ends on the first frame its summed time reaches the duration.
    if (mBubbleTime >= KartGameServices::get().getBubbleShieldDuration()) endBubbleShield();
}

void VORCarBehavior::activeAnchorDrag() {
    mAnchorDrag = 1;
    mAnchorTime = 0;
    KartGameServices::get().playAnchorHitSFX(&mCar);
}

void VORCarBehavior::updateAnchorDrag(fx32 dt) {
    if (mAnchorDrag == 0) return;
    KartGameServices& services = KartGameServices::get();
    // The surface factor is written on every frame the drag runs, not only when it starts.
    mSpeedCoefficient.mSurface = services.getAnchorDragEffect();
    mAnchorTime = fxa::add32(mAnchorTime, dt);
    services.updateAnchorHitSFX(&mCar);
    if (mAnchorTime >= services.getAnchorDragDuration()) endAnchorDrag();
}

void VORCarBehavior::endAnchorDrag() {
    // Ending twice neither resets the factor nor stops the cue a second time.
    if (mAnchorDrag == 0) return;
    mAnchorDrag = 0;
    mSpeedCoefficient.mSurface = SpeedCoefficient::kOne;
    KartGameServices::get().stopAnchorHitSFX(&mCar);
}
