// The desktop build's content packs: the three music packs are present, the
// kart-and-track expansion is not.
#pragma once
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"

class PcMicroMod : public MicroMod {
public:
    PcMicroMod() = default;
    bool isExist(MICROMOD_TYPE type) override { return type != MICROMOD_KART_TRACK_EXPANSION; }
    // Flags are kept for the music packs (types 0 to 2) only.
    bool isUnLocked(MICROMOD_TYPE type) override { return isMusic(type) && mUnlocked[type]; }
    void unLock(MICROMOD_TYPE type, bool on) override {
        if (isMusic(type)) mUnlocked[type] = on;
    }
    ~PcMicroMod() override = default;

private:
    static bool isMusic(MICROMOD_TYPE type) { return type >= 0 && type < 3; }
    bool mUnlocked[3] = {false, false, false};
};
