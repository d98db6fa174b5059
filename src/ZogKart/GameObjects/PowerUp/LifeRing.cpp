// LifeRing: launch, flight, hit test, hit and drawing.
#include "ZogKart/GameObjects/PowerUp/LifeRing.h"

#include <cstdlib>

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpKart.h"
#include "ZogKart/GameObjects/PowerUp/ProjectileFlight.h"

LifeRing::LifeRing(int id, Car* owner, LifeRingResource& resource) : Projectile(id, owner, resource) {
    // The heading comes from forward against the lane direction and is passed to each flight step.
    mHeading = ProjectileFlight::headingAgainst(mForward, mTrackPosition->mLane.mLaneDirection);
    // The fly cue plays at the ring's own start position.
    ObjectCue::playAt(gScene, "lifering_fly", mPosition);
}

void LifeRingRenderer::render(LifeRing& ring) {
    ProjectileFlight::drawModel(ring.mRes.mModel.get(), ring.mPosition, ring.mRes.mHeight);
}

CollideResult LifeRingCollide::collide(LifeRing& ring, CollideObject* other) {
    CollideResult r;
    // Only a flying ring hits; setting STATE_HIT at once keeps a second kart from being reported.
    if (ring.mState != Weapon::STATE_START) return r;
    if (!ProjectileFlight::hitsKart(other, ring.mOwner, ring.mPosition, ring.mRes.mHitRadius)) return r;
    r.mReceiver = &ring;
    r.mOther = other;
    r.mHit = True;
    ring.mState = LifeRing::STATE_HIT;
    return r;
}

void LifeRingPathImpl::updatePosition(LifeRing& ring, fx32 dt) {
    // For example, 50.0 a second over a 1/60 s frame gives about 0.83 per step.
    const fx32 distance = gMulFx32(ring.mRes.mSpeed, dt);
    const ProjectileFlight::Step step = ProjectileFlight::fly(ring, ring, ring.mForward, distance, ring.mHeading);
    mBorderSide = step.border;
    // Forward is mirrored about the border's direction on the touched side, so the ring bounces
    // instead of dying as a targetless anchor does.
    if (step.border != 0) ring.mForward = ProjectileFlight::bounce(ring.mForward, step.borderDirection, step.border);
}

void LifeRingHitBehavior::onCollide(LifeRing& ring, CollideInfo& info) {
    if (info.mCollideObject == nullptr || !CollideObject::sIsClass(info.mCollideObject, ECO_Car)) return;
    ring.mAffectedCar = static_cast<Car*>(info.mCollideObject);
    ring.processWeaponRelation();
}

namespace {

// One more life-ring hit on the player in the statistics; the new count,
// 0 without a statistics record.
int countPlayerHitInLifeRing() {
    PlayerStatistic* statistic = getRecord<PlayerStatistic>();
    if (statistic == nullptr) return 0;
    int32_t& hits = statistic->value<int32_t>(PlayerStatistic::LIFERING_HITS);
    // Stops at INT32_MAX, so the modulo check never sees an overflowed count.
    if (hits < INT32_MAX) ++hits;
    return hits;
}

}  // namespace

void LifeRingHitBehavior::Apply(LifeRing& ring, Car& kart) {
    ring.weaponHit(&kart, True, True);
    ring.mState = LifeRing::STATE_HIT;
    VORCarBehavior& behavior = kart.mBehavior;
    // A shield bursts and the kart is spared the spin, the stop, the reactions and the statistics.
    if (behavior.haveBubbleShield()) {
        behavior.killBubbleShield();
        return;
    }
    // The spin uses the resource's turns and duration (8 turns over 2.0 s unless the settings
    // change them), and then the speed drops to 0.
    behavior.beginSpinOnGround(CRD_YAXISCLOCKWISE, ring.mRes.mSpinCount, ring.mRes.mSpinDuration);
    behavior.mSpeed = 0;
    kart.safeSetCurrentAffectedWeaponNull(&ring);
    // Checked once and reused for both the hit reaction and the statistics.
    const bool playerHit = PowerUpKart::isLocalPlayer(&kart);
    if (playerHit) PowerUpKart::askDriver(&kart, PowerUpKart::DRIVER_HIT);
    ObjectCue::playAt(gScene, "lifering_hit", kart.mPosition);
    if (PowerUpKart::isLocalPlayer(ring.mOwner)) PowerUpKart::askDriver(ring.mOwner, PowerUpKart::DRIVER_THROW);
    if (!playerHit) return;
    const int hits = countPlayerHitInLifeRing();
    // A voice line comes at hits 1, 6, 11 and so on; without statistics the count is 0 and no line
    // plays.
    if (hits % LifeRing::kVoiceEvery != 1 || !AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    // rand() & 1 picks one of the two lines, and only while no voice is playing.
    if (!audio->IsSoundTypePlaying(EAU_Voice)) audio->PlaySoundCue(LifeRing::kVoiceLines[std::rand() & 1]);
}
