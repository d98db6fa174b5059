// JellyFishTrigger: the player's kart in its section, and its effect on
// the jellyfish it names.
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFishTrigger.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"

Boolean JellyFishTrigger::init(const SResource* entry, TextureManager*) {
    // The section is read first, so a section outside the track is refused before the other fields
    // are read.
    if (!TrackPlacement::readSection(*this, entry)) return False;
    mTargetId = srInt32(entry, "triggertojellyfishid");
    mTriggerType = srInt32(entry, "triggertype");
    if (mTriggerType != Release && mTriggerType != Freeze) {
        TRACE("JellyFishTrigger: type %d in section %d is neither 0 (release) nor 1 (freeze); refused\n",
              static_cast<int>(mTriggerType), static_cast<int>(mTrackSectionIndex));
        return False;
    }
    return True;
}

void JellyFishTrigger::reset() { TrackPlacement::fileInSection(*this); }

CollideResult JellyFishTrigger::collide(CollideObject* other) {
    CollideResult r;
    // Any player kart whose section index equals the trigger's counts as a hit; no shape is
    // tested.
    if (other == nullptr || !CollideObject::sIsClass(other, ECO_Car)) return r;
    const Car* kart = static_cast<const Car*>(other);
    if (kart->mType != Car::TYPE_PLAYER || kart->getTrackSectionIndex() != mTrackSectionIndex) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void JellyFishTrigger::onTrigger() {
    // Outside a MultiPlayerRace the trigger does nothing.
    MultiPlayerRace* race = gScene != nullptr ? dynamic_cast<MultiPlayerRace*>(gScene->getRace()) : nullptr;
    if (race == nullptr) return;
    TrackObjectManager& objects = race->mTrackObjectManager;
    // Every jellyfish in the race with the target id is affected, so several can share one id.
    // Repeating the effect is harmless: unfreeze only sets a flag, and freeze sends away only a
    // swimming jellyfish.
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* object = objects.getTrackObject(i);
        if (object == nullptr || !CollideObject::sIsClass(object, ECO_JellyFish)) continue;
        JellyFish* fish = static_cast<JellyFish*>(object);
        if (fish->getId() != mTargetId) continue;
        if (mTriggerType == Release) fish->unfreeze();
        else fish->freeze();
    }
}
