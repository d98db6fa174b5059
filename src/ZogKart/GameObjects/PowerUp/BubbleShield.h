// BubbleShield: the bubble-shield power-up (type 4) and its type's
// shared resource.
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
    BubbleShield(int id, Car* owner, BubbleShieldResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_BUBBLE_SHIELD;
    }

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
