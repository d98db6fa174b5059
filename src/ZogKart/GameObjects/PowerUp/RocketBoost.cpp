// The rocket boost's states.
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpBadges.h"

RocketBoost::RocketBoost(int id, Car* owner, RocketBoostResource& resource) : Weapon(id, owner), mRes(resource) {
    mType = WEAPON_ROCKET_BOOST;
    // The boost acts on its own user, so the affected car is the owner.
    mAffectedCar = owner;
    PowerUpBadges::issueForPlayer(owner, BADGE_USED_ROCKET_BOOST);
}

void RocketBoost::applyEffect(Car& kart, void*) {
    // The kart names this boost as its weapon. Moving to STATE_THROWN starts the timing in
    // update().
    kart.mAffectingWeapon = this;
    kart.mBehavior.beginBoost(mRes.mDuration, False, True);
    mState = STATE_THROWN;
}

void RocketBoost::update(fx32 dt, const WeaponUpdateData&) {
    switch (mState) {
        // processWeaponRelation() is called on every update until applyEffect() moves the state
        // on.
        case STATE_START: processWeaponRelation(); break;
        case STATE_THROWN:
            mTimer = fxa::add32(mTimer, dt);
            // The test is strictly greater than. With a duration of 16384 (4.0 s) the boost ends
            // on the first update past 4.0 s and dies one update later.
            if (mTimer > mRes.mDuration) mState = STATE_ENDED;
            break;
        case STATE_ENDED: killWeapon(); break;
        default: break;
    }
    // Visibility is updated in every state, including the one that kills.
    updateWeaponVisibility();
}
