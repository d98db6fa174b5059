// OilSlick: the oil-slick power-up (type 2), a slick on the track and
// so a collide object (class 47), and its type's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/CollideObject.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class OilSlickResource : public WeaponCommonRes {};

class OilSlick : public Weapon, public CollideObject {
public:
    OilSlick(int id, Car* owner, OilSlickResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_OIL_SLICK;
    }

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_OilSlick; }
    int getTrackSectionIndex() const override { return -1; }

    OilSlickResource& mRes;
};
