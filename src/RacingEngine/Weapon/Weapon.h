// Weapon: one use of a power-up, from the moment a kart fires it until it
// marks itself dead and the weapon manager deletes it: who used it, which
// kart it acts on, where it is and which way its user faced, a throw curve
// for thrown kinds and a visibility test. The six power-ups derive from it;
// constructing one counts the local player's power-up uses.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Parts/AffectingWeapon.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/GamePlay/WeaponType.h"

class Car;
class Curve;
struct WeaponUpdateData;

class Weapon : public AffectingWeapon {
public:
    // States the base sets: thrown (the throw time is over) and ended; the
    // concrete weapons also use 2 for their own phase.
    enum { STATE_START = 0, STATE_THROWN = 1, STATE_ENDED = 3 };
    // Farther than this from the player's kart a weapon is invisible.
    static constexpr fx32 kVisibleDistance = 100 * 4096;

    // Starts at the owner's position, facing its body's direction. A null
    // owner (no kart) leaves the position and frame zero.
    Weapon(int id, Car* owner);
    ~Weapon() override = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // The effect on a kart; nothing in the base.
    virtual void keepEffect(Car&, void*) {}
    virtual void applyEffect(Car&, void*) {}
    void discardEffect(Car&, void*) override {}
    virtual void ignoreEffect(Car&, void*) {}
    virtual void update(fx32, const WeaponUpdateData&) {}
    virtual void render() {}
    virtual void endWeapon() { mState = STATE_ENDED; }
    virtual Boolean isCrate() const { return False; }
    // The affected kart forgets the weapon if it is the one acting on it;
    // then the weapon is dead. The affected kart stays set.
    virtual void killWeapon();
    virtual EWeaponType getType() const { return mType; }
    // Binds the weapon to its affected kart (which must be set): a kart no
    // other weapon acts on takes this one and gets its effect; otherwise
    // nothing happens, the first effect wins.
    virtual void processWeaponRelation();

    // Visible while the race's player kart is nearer than 100.0.
    void updateWeaponVisibility();
    // A spark at the hit kart's own position.
    void weaponHit(Car* kart, Boolean, Boolean);
    void setTypeTester(int bits) { mTypeTester = bits; }
    // Moves the weapon along a throw of duration seconds, distance forward
    // and height times the curve upward; thrown once the time is over.
    void UpdateThrowCurve(fx32 dt, const WeaponUpdateData&, const Curve& curve, fx32 duration, fx32 distance,
                          fx32 height);

    Boolean isDead() const { return mDead; }

    Car* mOwner;
    Car* mAffectedCar = nullptr;
    Boolean mDead = False;
    Vector3Fx mPosition;
    Vector3Fx mThrowOrigin;
    int32_t mRenderFlags = 31;
    fx32 mElapsedTime = 0;
    Vector3Fx mForward;
    Vector3Fx mUp;
    Vector3Fx mSide;
    int32_t mState = STATE_START;
    int32_t mTypeTester = 4;
    int32_t mPhase = 0;
    EWeaponType mType = WEAPON_NONE;
    int32_t mId;
    Boolean mFlag0 = False;
    Boolean mFlag1 = False;
    Boolean mVisible = False;

private:
    // One more power-up use of the local player (the profile's count and
    // its badge).
    void countPlayerUse() const;
};
