// LifeRing: the life-ring power-up (type 1), a projectile (collide class
// 46). It flies straight ahead of its user at 50.0 a second, bounces off
// the track's borders and spins out the first kart it touches.
#pragma once
#include "RacingEngine/Weapon/Projectile.h"
#include "ZogKart/GameObjects/PowerUp/LifeRingResource.h"

class LifeRing;

// Draws the ring model above the ring.
struct LifeRingRenderer {
    void render(LifeRing& ring);
};

// A kart other than the user within the resource's hit radius; a hit ends
// the flight at once, so a ring hits one kart.
struct LifeRingCollide {
    CollideResult collide(LifeRing& ring, CollideObject* other);
};

// Straight ahead, mirrored at each border touched.
struct LifeRingPathImpl {
    void updatePosition(LifeRing& ring, fx32 dt);
    // The side of the last border touched: -1, 0 (none) or 1.
    int mBorderSide = 0;
};

// The hit kart (when no other power-up acts on it) spins, stops, and the
// player's statistics and voice lines follow; a shield takes the hit.
struct LifeRingHitBehavior {
    void onCollide(LifeRing& ring, CollideInfo& info);
    void Apply(LifeRing& ring, Car& kart);
};

class LifeRing : public Projectile<LifeRing, WEAPON_LIFE_RING, ECO_LifeRing, LifeRingResource, LifeRingRenderer,
                                   LifeRingCollide, LifeRingPathImpl, LifeRingHitBehavior> {
public:
    // Every fifth hit on the player from the first may bring a voice line.
    static constexpr int kVoiceEvery = 5;
    static constexpr const char* kVoiceLines[2] = {"h_RAN_YouGtHtByALfPrsrvr_5", "h_RAN_LifePreserverAttack_5"};

    // Launched along its user's heading, with its fly sound.
    LifeRing(int id, Car* owner, LifeRingResource& resource);

    void applyEffect(Car& kart, void*) override { mHit.Apply(*this, kart); }
};
