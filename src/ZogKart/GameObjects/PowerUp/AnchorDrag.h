// AnchorDrag: the anchor-drag power-up (type 5), a projectile (collide
// class 48). It homes in on the kart just ahead of its user at 70.0 a
// second (the leader's flies straight and dies at the first border it
// touches); the kart it hits (its target or any other) loses half its
// speed and drags at reduced top speed for a while with an anchor hanging
// from it and a looping sound.
#pragma once
#include <map>

#include "General/Audio/AudioTypes.h"
#include "RacingEngine/Weapon/Projectile.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDragResource.h"

class AnchorDrag;

// Draws the default anchor model above the anchor.
struct AnchorDragRenderer {
    void render(AnchorDrag& anchor);
};

// A kart other than the user within the resource's hit radius; a hit ends
// the flight at once.
struct AnchorDragCollide {
    CollideResult collide(AnchorDrag& anchor, CollideObject* other);
};

// Towards the target, else straight ahead; without a target the first
// border touched ends the flight.
struct AnchorDragPathImpl {
    void updatePosition(AnchorDrag& anchor, fx32 dt);
    // The side of the last border touched: -1, 0 (none) or 1.
    int mBorderSide = 0;
};

// The hit kart (when no other power-up acts on it) keeps half its speed and
// starts dragging; a shield takes the hit.
struct AnchorDragHitBehavior {
    void onCollide(AnchorDrag& anchor, CollideInfo& info);
    void Apply(AnchorDrag& anchor, Car& kart);
};

class AnchorDrag : public Projectile<AnchorDrag, WEAPON_ANCHOR_DRAG, ECO_AnchorDrag, AnchorDragResource,
                                     AnchorDragRenderer, AnchorDragCollide, AnchorDragPathImpl, AnchorDragHitBehavior> {
public:
    // Every fifth anchor hit on the player from the first may bring a
    // voice line.
    static constexpr int kVoiceEvery = 5;
    static constexpr const char* kVoiceLines[3] = {"h_RAN_UhOhYouAreCaughtInANet_5", "h_RAN_SomeoneThrewANetOnYou_5",
                                                   "h_RAN_NetAttack_5"};

    // Aimed at the kart ranked just before the user (none for the leader),
    // with its launch sound.
    AnchorDrag(int id, Car* owner, AnchorDragResource& resource);

    void applyEffect(Car& kart, void*) override { mHit.Apply(*this, kart); }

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

    // The kart it homes in on, null when none.
    Car* mTarget = nullptr;
};
