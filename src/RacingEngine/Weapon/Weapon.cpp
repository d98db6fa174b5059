// Weapon: construction, the kart relation, the throw curve and visibility.
#include "RacingEngine/Weapon/Weapon.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Curve.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

Weapon::Weapon(int id, Car* owner) : mOwner(owner), mId(id) {
    if (owner == nullptr) return;
    mPosition = owner->mPosition;
    mThrowOrigin = owner->mPosition;
    mForward = owner->mBehavior.mCarDir;
    mUp = owner->mBehavior.mCarUp;
    // mSide is forward × up. With forward (0,0,1) and up (0,1,0), up × forward is (1,0,0), so
    // mSide is (-1,0,0).
    mSide = -mUp.crossProduct(mForward);
    // Only uses by player karts are counted. Computer karts' uses are not.
    if (owner->mType == Car::TYPE_PLAYER) countPlayerUse();
}

void Weapon::countPlayerUse() const { KartGameServices::get().countPowerUpUse(); }

void Weapon::killWeapon() {
    if (mAffectedCar != nullptr) mAffectedCar->safeSetCurrentAffectedWeaponNull(this);
    mDead = True;
}

void Weapon::processWeaponRelation() {
    if (mAffectedCar == nullptr || mAffectedCar->mAffectingWeapon != nullptr) return;
    // The kart's pointer is set before applyEffect, so the effect already sees this weapon as the
    // one acting on the kart.
    mAffectedCar->mAffectingWeapon = this;
    applyEffect(*mAffectedCar, nullptr);
}

void Weapon::updateWeaponVisibility() {
    const Car* player = gScene != nullptr && gScene->mRace != nullptr ? gScene->mRace->mPlayerCar : nullptr;
    // Without a scene, a race or a player kart, the weapon is invisible. The strict less-than also
    // makes it invisible at exactly 100.0.
    mVisible = Boolean(player != nullptr && player->mPosition.distance(mPosition) < kVisibleDistance);
}

void Weapon::weaponHit(Car* kart, Boolean, Boolean) {
    if (kart != nullptr) kart->generateSpark();
}

void Weapon::UpdateThrowCurve(fx32 dt, const WeaponUpdateData&, const Curve& curve, fx32 duration, fx32 distance,
                              fx32 height) {
    mElapsedTime = fxa::add32(mElapsedTime, dt);
    // A zero duration is reported by the division and gives t = 0: the
    // weapon stays at its origin plus the curve's start height.
    const fx32 t = gDivFx32(mElapsedTime, duration);
    // t is the elapsed time over the duration and is not clamped. Half the duration gives half the
    // distance forward and height times the curve's y at the halfway value upward.
    const fx32 rise = gMulFx32(height, curve.getY(t));
    const fx32 along = gMulFx32(distance, t);
    mPosition = mThrowOrigin + mForward * along + mUp * rise;
    // Strict greater-than: the state turns thrown on the first step past the duration. On that
    // step t is above 1, so the position can pass the throw distance.
    if (mElapsedTime > duration) mState = STATE_THROWN;
}
