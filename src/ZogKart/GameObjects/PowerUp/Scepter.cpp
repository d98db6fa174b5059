// The scepter's phases, its targets and its strike.
#include "ZogKart/GameObjects/PowerUp/Scepter.h"

#include <algorithm>
#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpBadges.h"

namespace {

Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

void askDriver(Car* kart, int state) {
    // The int is cast to the driver's state type; a null kart or driver is ignored.
    if (kart != nullptr && kart->mDriver != nullptr) kart->mDriver->changeState(CarDriver::DriverState(state));
}

}  // namespace

Scepter::Scepter(int id, Car* owner, ScepterResource& resource) : Weapon(id, owner), mRes(resource) {
    mType = WEAPON_SCEPTER;
    mPhase = PHASE_SETUP;
    PowerUpBadges::issueForPlayer(owner, BADGE_USED_SCEPTER);
    std::printf("[Scepter] Warning: Scepter launch detected.\n");
    const GadgetRace* race = GadgetRace::current();
    mScreenFade = race != nullptr ? race->getScreenFade() : nullptr;
}

// Only player-type karts count as local.
bool Scepter::isLocal(const Car* kart) const { return kart != nullptr && kart->mType == Car::TYPE_PLAYER; }

bool Scepter::raceRunning() const {
    const Race* race = currentRace();
    return race != nullptr && !race->isRaceOver();
}

void Scepter::playCue(const char* cue) const {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(cue);
}

// The timer is scaled to 4096 per full cast and clamped, using 64 bits so that timer * 4096 cannot
// overflow. Example: cast time 6144 and timer 3072 give 3072*4096/6144 = 2048, which is 0.5.
fx32 Scepter::progress() const {
    if (ScepterCastTime <= 0) return 4096;
    const int64_t p = int64_t(mTimer) * 4096 / ScepterCastTime;
    return fx32(std::clamp<int64_t>(p, 0, 4096));
}

// A jellyfish race strikes the first six karts of the race but the local
// player; any other race the karts ranked up to six places ahead of the user.
void Scepter::chooseTargets() {
    // Every slot is cleared first, so unused slots stay null.
    std::fill(mTargets, mTargets + kTargets, nullptr);
    Race* race = currentRace();
    if (race == nullptr) return;
    const GadgetRace* mode = GadgetRace::current();
    if (mode != nullptr && mode->getRaceType() == RT_JELLYFISH) {
        const int n = std::min(race->getLoadedCarNum(), kTargets);
        for (int i = 0; i < n; ++i) {
            Car* kart = race->getCarByIndex(i);
            // A local kart's slot is left null instead of being closed up, so the slots keep the
            // race's index order.
            mTargets[i] = isLocal(kart) ? nullptr : kart;
        }
        return;
    }
    if (mOwner == nullptr) return;
    const int rank = mOwner->mRank;
    int slot = 0;
    // The walk covers the ranks from max(rank−6, 1) to rank−1. Example: rank 4 fills ranks 1–3 and
    // leaves three slots null; rank 10 fills ranks 4–9; rank 1 fills nothing. The index
    // out-parameter is not used.
    for (int ahead = std::max(rank - 6, 1); ahead <= rank - 1 && slot < kTargets; ++ahead) {
        int index = -1;
        mTargets[slot++] = race->getCarByRank(ahead, index);
    }
}

void Scepter::strike() {
    std::printf("[Scepter] Scepter impact.\n");
    // The timer is reset here, so the effect phase measures its time from the strike.
    mPhase = PHASE_EFFECT;
    mTimer = 0;
    const bool anyTarget = std::any_of(mTargets, mTargets + kTargets, [](const Car* k) { return k != nullptr; });
    if (anyTarget && isLocal(mOwner)) askDriver(mOwner, kDriverStateStrike);
    for (Car* kart : mTargets) {
        // processWeaponRelation() works on mAffectedCar, so the member is set per target and
        // cleared afterwards.
        mAffectedCar = kart;
        if (kart != nullptr) processWeaponRelation();
    }
    mAffectedCar = nullptr;
    const Race* race = currentRace();
    const Car* player = race != nullptr ? race->mPlayerCar : nullptr;
    // The hit cue plays only while the race runs, and only when the player's car shows the strike
    // look or the user is local.
    if (raceRunning() && ((player != nullptr && player->mStrikeLook != 0) || isLocal(mOwner)))
        playCue("halvrescepter_hit");
    if (isLocal(mOwner)) setFade(true);
}

void Scepter::updateEffect(fx32 dt) {
    mTimer = fxa::add32(mTimer, dt);
    if (mScreenFade != nullptr)
        mScreenFade->setFullScreenFadeColor(0, 0, 0, (mTimer % kFlickerPeriod) < kFlickerDark ? 128 : 0);
    if (mTimer < ScepterEffectTime) return;
    // Once the effect time is reached the looks go off and the fade waits for the clean-up phase.
    lightsOff();
    mTimer = 0;
    mPhase = PHASE_CLEANUP;
}

void Scepter::lightsOff() {
    for (Car* kart : mTargets)
        if (kart != nullptr) kart->setRenderLightning(false);
    if (mOwner != nullptr) mOwner->setRenderLightning(false);
}

void Scepter::setFade(bool on) {
    if (mScreenFade != nullptr) mScreenFade->setFullScreenFadeOn(on);
}

void Scepter::update(fx32 dt, const WeaponUpdateData&) {
    switch (mPhase) {
        case PHASE_SETUP: {
            // The set-up runs for a single update. The shot cue needs the user or any target to be
            // local.
            chooseTargets();
            mPhase = PHASE_CAST;
            const bool local = isLocal(mOwner) ||
                               std::any_of(mTargets, mTargets + kTargets, [this](const Car* k) { return isLocal(k); });
            if (raceRunning() && local) playCue("halvrescepter_shot");
            break;
        }
        case PHASE_CAST:
            mTimer = fxa::add32(mTimer, dt);
            // The strike happens on the first update at or past the cast time.
            if (mTimer >= ScepterCastTime) strike();
            break;
        case PHASE_EFFECT: updateEffect(dt); break;
        case PHASE_CLEANUP:
            // Clean-up turns the fade off, and the scepter dies on the update after.
            if (isLocal(mOwner)) setFade(false);
            mPhase = PHASE_FINISHED;
            break;
        case PHASE_FINISHED: killWeapon(); break;
        default: break;
    }
}

void Scepter::applyEffect(Car& kart, void*) {
    // A shielded kart is also freed and gets the lightning look before its shield bursts, but it
    // does not spin.
    kart.safeSetCurrentAffectedWeaponNull(this);
    kart.setRenderLightning(true);
    if (kart.mBehavior.haveBubbleShield()) {
        kart.mBehavior.killBubbleShield();
        return;
    }
    if (isLocal(&kart)) askDriver(&kart, kDriverStateStruck);
    // The spin uses the class-wide count and effect time last read by the resource.
    kart.mBehavior.beginSpinOnGround(CRD_YAXISCLOCKWISE, ScepterSpinCount, ScepterEffectTime);
}

void Scepter::killWeapon() {
    // Only what the current phase left on is undone: the looks during the effect, and the fade
    // during the effect or clean-up. The phase is set to PHASE_FINISHED before the base kill.
    if (mPhase == PHASE_EFFECT) lightsOff();
    if ((mPhase == PHASE_EFFECT || mPhase == PHASE_CLEANUP) && isLocal(mOwner)) setFade(false);
    mPhase = PHASE_FINISHED;
    Weapon::killWeapon();
}

void Scepter::render() {
    if (mPhase != PHASE_CAST) return;
    // A local user gets the user's view, and each local target gets the struck view.
    if (isLocal(mOwner)) drawIcon(true);
    for (const Car* kart : mTargets)
        if (isLocal(kart)) drawIcon(false);
}
