// The bubble shield's one update and its cues.
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpBadges.h"

BubbleShield::BubbleShield(int id, Car* owner, BubbleShieldResource& resource) : Weapon(id, owner), mRes(resource) {
    mType = WEAPON_BUBBLE_SHIELD;
    // The user is its own target, so processWeaponRelation in update acts on the owner's kart.
    mAffectedCar = owner;
    PowerUpBadges::issueForPlayer(owner, BADGE_USED_BUBBLE_SHIELD);
    playSFX(owner, SOUND_START);
}

void BubbleShield::applyEffect(Car& kart, void*) { kart.mBehavior.castBubbleShield(); }

// dt and data are unused: the first update binds the shield and kills the weapon, so the shield's
// timing lives in the kart behaviour.
void BubbleShield::update(fx32, const WeaponUpdateData&) {
    processWeaponRelation();
    killWeapon();
}

void BubbleShield::playSFX(Car* kart, BubbleShieldSound sound) {
    static const char* const kCues[] = {"bubble_start", "bubble_end", "bubble_collided"};
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (kart == nullptr || race == nullptr || race->isRaceOver() || !AudioDevice::sExists()) return;
    // The range check keeps kCues from being indexed outside its three entries.
    if (sound < SOUND_START || sound > SOUND_HIT) return;
    AudioDevice* audio = AudioDevice::sInstance();
    // The cue is played and then placed by name at the kart, with zero velocity.
    audio->Play3DSoundCue(kCues[sound]);
    const Math3D::vec3 at(Fixed::fromRaw(kart->mPosition.x), Fixed::fromRaw(kart->mPosition.y),
                          Fixed::fromRaw(kart->mPosition.z));
    audio->UpdateSoundCue3DAttributes(kCues[sound], at, Math3D::vec3());
}
