// Scepter: the scepter power-up (type 3) and its type's shared
// resource.
#pragma once
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class ScepterResource : public WeaponCommonRes {
public:
    // Reads the scepter's settings.
    void init(TextureManager* textureManager) override;
};

class Scepter : public Weapon {
public:
    Scepter(int id, Car* owner, ScepterResource& resource) : Weapon(id, owner), mRes(resource) {
        mType = WEAPON_SCEPTER;
    }

    // Class-wide, read by the scepter resource (the last read wins).
    static constexpr fx32 kDefaultCastTime = 6144;     // 1.5 s
    static constexpr fx32 kDefaultEffectTime = 12288;  // 3.0 s
    static constexpr int kDefaultSpinCount = 9;
    static inline fx32 ScepterCastTime = kDefaultCastTime;
    static inline fx32 ScepterEffectTime = kDefaultEffectTime;
    static inline int ScepterSpinCount = kDefaultSpinCount;

    ScepterResource& mRes;
};
