// LifeRing: the life-ring power-up (type 1), a projectile and so a
// collide object (class 46), and its type's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/CollideObject.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "ZogKart/GameObjects/PowerUp/LifeRingResource.h"

class LifeRing : public Weapon, public CollideObject {
public:
    LifeRing(int id, Car* owner, LifeRingResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_LIFE_RING;
    }

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_LifeRing; }
    int getTrackSectionIndex() const override { return -1; }

    LifeRingResource& mRes;
};
