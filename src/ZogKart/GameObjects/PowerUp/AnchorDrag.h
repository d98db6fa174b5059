// AnchorDrag: the anchor-drag power-up (type 5), a projectile and so
// a collide object (class 48), and its type's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/CollideObject.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "ZogKart/GameObjects/PowerUp/ProjectileResource.h"

class AnchorDragResource : public ProjectileResource {};

class AnchorDrag : public Weapon, public CollideObject {
public:
    AnchorDrag(int id, Car* owner, AnchorDragResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_ANCHOR_DRAG;
    }

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_AnchorDrag; }
    int getTrackSectionIndex() const override { return -1; }

    // Stops the anchor hit sound of every kart of the current race (none
    // without a race).
    static void ResetAnchorHitSFX();

    // Class-wide, read from the configuration (the last read wins).
    static constexpr fx32 kDefaultDuration = 20480;  // 5.0 s
    static constexpr fx32 kDefaultEffect = 2048;     // 0.5
    static inline fx32 AnchorDragDuration = kDefaultDuration;
    static inline fx32 AnchorDragEffect = kDefaultEffect;

    AnchorDragResource& mRes;
};
