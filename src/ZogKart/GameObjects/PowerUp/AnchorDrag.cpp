// AnchorDrag: launch, homing flight, hit test, hit and drawing.
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"

#include <cstdlib>

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpBadges.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpKart.h"
#include "ZogKart/GameObjects/PowerUp/ProjectileFlight.h"

namespace {

// The kart ranked just before user in the current race, null for the
// leader or without a race.
Car* kartAhead(const Car* user) {
    // Rank 1 is the leader, so only a kart ranked 2 or lower has one ahead; for example, rank 3
    // asks the race for the kart at rank 2.
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (race == nullptr || user == nullptr || user->mRank <= 1) return nullptr;
    int index = -1;
    return race->getCarByRank(user->mRank - 1, index);
}

// One more anchor hit on the player in the statistics; the new count, 0
// without a statistics record.
int countPlayerHit() {
    PlayerStatistic* statistic = getRecord<PlayerStatistic>();
    if (statistic == nullptr) return 0;
    // A reference into the record, so the increment is stored there; it stops at INT32_MAX instead
    // of overflowing.
    int32_t& hits = statistic->value<int32_t>(PlayerStatistic::ANCHOR_HITS);
    if (hits < INT32_MAX) ++hits;
    return hits;
}

}  // namespace

AnchorDrag::AnchorDrag(int id, Car* owner, AnchorDragResource& resource) : Projectile(id, owner, resource) {
    mHeading = ProjectileFlight::headingAgainst(mForward, mTrackPosition->mLane.mLaneDirection);
    // Chosen once at launch; the leader's anchor gets null and so flies straight and dies at the
    // first border.
    mTarget = kartAhead(owner);
    PowerUpBadges::issueForPlayer(owner, BADGE_USED_ANCHOR_DRAG);
    if (owner != nullptr) ObjectCue::playAt(gScene, "anchor_fly", owner->mPosition);
}

void AnchorDragRenderer::render(AnchorDrag& anchor) {
    ProjectileFlight::drawModel(anchor.mRes.getModel(AnchorDragResource::MODEL_DEFAULT), anchor.mPosition,
                                anchor.mRes.mHeight);
}

CollideResult AnchorDragCollide::collide(AnchorDrag& anchor, CollideObject* other) {
    CollideResult r;
    // Only a flying anchor can hit; setting STATE_HIT here keeps any later collide call from
    // reporting a second kart.
    if (anchor.mState != Weapon::STATE_START) return r;
    if (!ProjectileFlight::hitsKart(other, anchor.mOwner, anchor.mPosition, anchor.mRes.mHitRadius)) return r;
    r.mReceiver = &anchor;
    r.mOther = other;
    r.mHit = True;
    anchor.mState = AnchorDrag::STATE_HIT;
    return r;
}

void AnchorDragPathImpl::updatePosition(AnchorDrag& anchor, fx32 dt) {
    Vector3Fx direction = anchor.mForward;
    if (anchor.mTarget != nullptr) {
        Vector3Fx toTarget = anchor.mTarget->mPosition - anchor.mTrackPosition->mLane.mGroundPosition;
        toTarget.normalize();
        // On top of its target the anchor keeps its way.
        if (toTarget != Vector3Fx::ZERO) direction = toTarget;
    }
    // Speed times frame time in fixed point; for example, 70.0 a second over a 1/60 s frame moves
    // about 1.17.
    const fx32 distance = gMulFx32(anchor.mRes.mSpeed, dt);
    const ProjectileFlight::Step step = ProjectileFlight::fly(anchor, anchor, direction, distance, anchor.mHeading);
    anchor.mForward = direction;
    mBorderSide = step.border;
    if (step.border == 0) return;
    // Without a target a border ends the flight; a homing anchor only renormalises its forward and
    // keeps going.
    if (anchor.mTarget == nullptr) anchor.killWeapon();
    else anchor.mForward.normalize();
}

void AnchorDragHitBehavior::onCollide(AnchorDrag& anchor, CollideInfo& info) {
    // Only karts are affected; any other collide object leaves the anchor untouched.
    if (info.mCollideObject == nullptr || !CollideObject::sIsClass(info.mCollideObject, ECO_Car)) return;
    anchor.mAffectedCar = static_cast<Car*>(info.mCollideObject);
    anchor.processWeaponRelation();
}

void AnchorDragHitBehavior::Apply(AnchorDrag& anchor, Car& kart) {
    anchor.weaponHit(&kart, True, True);
    anchor.mState = AnchorDrag::STATE_HIT;
    VORCarBehavior& behavior = kart.mBehavior;
    // A shield absorbs the whole hit: it bursts, and the kart keeps its speed, with no drag, no
    // driver reaction and no statistics.
    if (behavior.haveBubbleShield()) {
        behavior.killBubbleShield();
        return;
    }
    kart.safeSetCurrentAffectedWeaponNull(&anchor);
    // Halved at once, so speed 60.0 becomes 30.0; the lasting slowdown comes from
    // activeAnchorDrag.
    behavior.mSpeed /= 2;
    behavior.activeAnchorDrag();
    // The thrower's reaction plays only when the thrower is the local player.
    if (PowerUpKart::isLocalPlayer(anchor.mOwner)) PowerUpKart::askDriver(anchor.mOwner, PowerUpKart::DRIVER_THROW);
    if (!PowerUpKart::isLocalPlayer(&kart)) return;
    const int hits = countPlayerHit();
    // A voice line comes at hits 1, 6, 11 and so on (hits % 5 == 1). A count of 0 without
    // statistics never qualifies, and no line starts while another voice plays.
    if (hits % AnchorDrag::kVoiceEvery != 1 || !AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    if (!audio->IsSoundTypePlaying(EAU_Voice)) audio->PlaySoundCue(AnchorDrag::kVoiceLines[std::rand() % 3]);
}
