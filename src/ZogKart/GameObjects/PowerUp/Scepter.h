// Scepter: the scepter power-up (type 3) and its type's shared resource.
// It strikes the karts ahead of its user from the sky: a set-up update
// chooses the targets, a cast phase charges the icon on the user's (and a
// struck player's) screen, the strike gives every target the lightning look
// and a spin (a shielded target only loses its shield), an effect phase
// flickers the local user's screen dark, then the looks and the fade go off
// and the scepter dies.
#pragma once
#include <vector>

#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class RaceScreenFade;
struct NTTexture;

class ScepterResource : public WeaponCommonRes {
public:
    // Reads the scepter's settings and, from the resource tree's
    // "weapons"/"scepter", the icon, bar and flip-book textures and the icon
    // sizes. No tree or node: no textures, zero sizes; a listed texture that
    // does not load stops on its assertion.
    void init(TextureManager* textureManager) override;

    NTTexture* mTexTrident = nullptr;
    NTTexture* mTexProgress = nullptr;
    std::vector<NTTexture*> mSfx;
    fx32 mIconWidth = 0;
    fx32 mIconHeight = 0;
    fx32 mLocationVert = 0;
};

class Scepter : public Weapon {
public:
    enum Phase { PHASE_SETUP = 0, PHASE_CAST = 1, PHASE_EFFECT = 2, PHASE_CLEANUP = 3, PHASE_FINISHED = 4 };
    static constexpr int kTargets = 6;
    // The flip-book's frame time (0.1 s) and the flicker's period.
    static constexpr fx32 kSfxFrameTime = 410;
    static constexpr fx32 kFlickerPeriod = 1024;
    static constexpr fx32 kFlickerDark = 512;
    static constexpr int kDriverStateStrike = 7;
    static constexpr int kDriverStateStruck = 19;

    // The local player's first scepter earns its badge. The fade is the
    // one of the registered race's screen (none without one).
    Scepter(int id, Car* owner, ScepterResource& resource);

    // A target: free for other weapons at once, the lightning look on; a
    // shield only bursts, else the kart spins.
    void applyEffect(Car& kart, void*) override;
    void discardEffect(Car&, void*) override { killWeapon(); }
    void update(fx32 dt, const WeaponUpdateData& data) override;
    // The charging icon, during the cast only.
    void render() override;
    // Killed before its clean-up (a race restart), it switches off the
    // lightning looks it gave and the fade it turned on.
    void killWeapon() override;

    // The charge icon in screen pixels: the user's view (yellow bar filling
    // upwards) or a struck player's (turned half a turn, red bar filling
    // downwards).
    void drawIcon(bool user);

    Car* target(int slot) const { return mTargets[slot]; }
    fx32 timer() const { return mTimer; }
    // Charge 0 to 1 in fx32; a cast time of 0 or less counts as charged.
    fx32 progress() const;

    // Class-wide, read by the scepter resource (the last read wins).
    static constexpr fx32 kDefaultCastTime = 6144;     // 1.5 s
    static constexpr fx32 kDefaultEffectTime = 12288;  // 3.0 s
    static constexpr int kDefaultSpinCount = 9;
    static inline fx32 ScepterCastTime = kDefaultCastTime;
    static inline fx32 ScepterEffectTime = kDefaultEffectTime;
    static inline int ScepterSpinCount = kDefaultSpinCount;

    ScepterResource& mRes;

private:
    void chooseTargets();
    void strike();
    void updateEffect(fx32 dt);
    void lightsOff();
    void setFade(bool on);
    bool isLocal(const Car* kart) const;
    bool raceRunning() const;
    void playCue(const char* cue) const;

    fx32 mTimer = 0;
    Car* mTargets[kTargets] = {};
    RaceScreenFade* mScreenFade = nullptr;
};
