// AnchorDrag: the anchor-drag power-up (type 5), a projectile and so
// a collide object (class 48), and its type's shared resource.
#pragma once
#include <map>

#include "General/Audio/AudioTypes.h"
#include "RacingEngine/GamePlay/TrackObject/CollideObject.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDragResource.h"

class AnchorDrag : public Weapon, public CollideObject {
public:
    AnchorDrag(int id, Car* owner, AnchorDragResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_ANCHOR_DRAG;
    }

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_AnchorDrag; }
    int getTrackSectionIndex() const override { return -1; }

    // The drag loop of a kart: started once per drag (nothing once the
    // race is over or while the kart's loop plays), kept at the kart,
    // stopped at the next audio update. A null kart stops the program.
    static void PlayAnchorHitSFX(Car* kart);
    static void UpdateAnchorHitSFX(Car* kart);
    static void StopAnchorHitSFX(Car* kart);
    // Stops every kart's loop and forgets them all.
    static void ResetAnchorHitSFX();

    // Class-wide, read from the configuration (the last read wins).
    static constexpr fx32 kDefaultDuration = 20480;  // 5.0 s
    static constexpr fx32 kDefaultEffect = 2048;     // 0.5
    static inline fx32 AnchorDragDuration = kDefaultDuration;
    static inline fx32 AnchorDragEffect = kDefaultEffect;
    // The playing "anchor_hit" cue of each kart (0: none).
    static std::map<Car*, SoundCueID> sAnchorDragSFX;

    AnchorDragResource& mRes;
};
