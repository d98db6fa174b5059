// Projectile: the template of the power-ups that fly along the track. One
// object is both a weapon and a collide object that the collision
// processor moves and tests every frame. The template does what all flying
// power-ups share: it starts on its user's track position, filed in that
// section's sub-space; it flies until its resource's flight time is over
// or it has hit (state 2), then dies and leaves its sub-space. What differs
// comes from the policy classes, each called with the projectile itself:
//   Renderer::render(T&)                          its drawing;
//   CollideImpl::collide(T&, CollideObject*)      its hit test;
//   PathImpl::updatePosition(T&, fx32)           its flight each frame,
//                                                 moving it to the sub-space
//                                                 of each new section;
//   HitBehavior::onCollide(T&, CollideInfo&)      what a hit does.
// Resource is the type's shared resource; its mFlightTime (fx32 seconds)
// bounds the flight.
#pragma once
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollideObject.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Weapon/Weapon.h"

template <class T, EWeaponType Type, ECollideObjectType Class, class Resource, class Renderer, class CollideImpl,
          class PathImpl, class HitBehavior>
class Projectile : public Weapon, public CollideObject {
public:
    // Set by the hit behaviour: the projectile dies in its next update.
    static constexpr int32_t STATE_HIT = 2;

    // On the user's track position, filed in the sub-space of its section
    // (a user without a section files nothing). The launch heading is the
    // derived class's to set once it is constructed.
    Projectile(int id, Car* owner, Resource& resource) : Weapon(id, owner), CollideObject(True, 0), mRes(resource) {
        mType = Type;
        if (owner != nullptr && owner->getTrackPosition() != nullptr) *mTrackPosition = *owner->getTrackPosition();
        const TrackSection* section = mTrackPosition->mLane.mSection;
        if (section != nullptr) CollisionProcessor::sGetInstance()->addObject(section, this);
    }
    ~Projectile() override = default;

    CollideResult collide(CollideObject* other) override { return mCollide.collide(self(), other); }
    void onCollide(CollideInfo& info) override { mHit.onCollide(self(), info); }
    // Flies while flying. The path moves it to its new sub-space within
    // the step, before anything it meets there can end the flight, so a
    // projectile killed in the step is filed nowhere afterwards.
    void updatePosition(fx32 dt) override {
        if (mState != STATE_START) return;
        mPath.updatePosition(self(), dt);
    }
    ECollideObjectType getClass() const override { return Class; }
    int getTrackSectionIndex() const override {
        const TrackSection* s = mTrackPosition->mLane.mSection;
        return s != nullptr ? s->mId : -1;
    }

    // Flying: the flight timer runs until the flight time, then the
    // projectile dies; after a hit it dies. Visibility every update.
    void update(fx32 dt, const WeaponUpdateData&) override {
        if (mState == STATE_START) {
            if (mFlightTimer < mRes.mFlightTime) mFlightTimer = fxa::add32(mFlightTimer, dt);
            else killWeapon();
        } else if (mState == STATE_HIT) {
            killWeapon();
        }
        updateWeaponVisibility();
    }
    void render() override { mRenderer.render(self()); }
    // Leaves its sub-space, then the base's kill.
    void killWeapon() override {
        if (mSubSpaceIndex >= 0) CollisionProcessor::sGetInstance()->deleteObject(this);
        Weapon::killWeapon();
    }
    void discardEffect(Car&, void*) override { killWeapon(); }

    Resource& mRes;
    fx32 mFlightTimer = 0;
    // Signed angle between the flight direction and the track direction.
    Angle mHeading;
    Renderer mRenderer;
    CollideImpl mCollide;
    PathImpl mPath;
    HitBehavior mHit;

private:
    T& self() { return static_cast<T&>(*this); }
};
