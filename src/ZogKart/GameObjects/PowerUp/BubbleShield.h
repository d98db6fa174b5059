// BubbleShield: the bubble-shield power-up (type 4) and its type's shared
// resource. The power-up lives for one update: it switches the shield on in
// its user's kart behaviour, which times it; the next power-up that hits the
// kart only bursts the bubble. A user under another power-up's effect at
// that update loses the shield. The shield's cues start at the kart.
#pragma once
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class BubbleShieldResource : public WeaponCommonRes {
public:
    // Reads the shield's duration and bubble sizes.
    void init(TextureManager* textureManager) override;
};

class BubbleShield : public Weapon {
public:
    enum BubbleShieldSound { SOUND_START = 0, SOUND_END = 1, SOUND_HIT = 2 };

    // Acts on its user; the local player's first shield earns its badge;
    // the start cue plays.
    BubbleShield(int id, Car* owner, BubbleShieldResource& resource);

    // The kart's shield on, for a fresh full duration.
    void applyEffect(Car& kart, void*) override;
    void discardEffect(Car&, void*) override {}
    // Binds to the user when it is free, then dies either way.
    void update(fx32 dt, const WeaponUpdateData& data) override;
    void render() override {}

    // The cue of sound ("bubble_start", "bubble_end", "bubble_collided") as
    // a 3D cue at the kart, still; nothing while no race runs, for a null
    // kart or any other sound.
    static void playSFX(Car* kart, BubbleShieldSound sound);

    // Class-wide, read by the bubble shield resource (the last read wins).
    static constexpr fx32 kDefaultDuration = 40960;  // 10.0 s
    static inline fx32 BubbleShieldDuration = kDefaultDuration;
    // The bubble's width and height per driver type (0 to 6); (0, 0) draws
    // no visible bubble.
    struct Size {
        fx32 width, height;
    };
    static constexpr int kDriverTypes = 7;
    static inline Size BubbleSize[kDriverTypes] = {};

    BubbleShieldResource& mRes;
};
