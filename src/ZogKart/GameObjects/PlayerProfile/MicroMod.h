// The game's view of the content packs ("micromods") on the device: which
// packs exist, and a per-run unlocked flag per pack.
#pragma once

enum MICROMOD_TYPE : int {
    MICROMOD_BACKGROUND_MUSIC_1 = 0,
    MICROMOD_BACKGROUND_MUSIC_2 = 1,
    MICROMOD_BACKGROUND_MUSIC_3 = 2,
    MICROMOD_KART_TRACK_EXPANSION = 3,
    MICROMOD_KART_TRACK_4 = 4,
    MICROMOD_KART_TRACK_5 = 5,
    MICROMOD_KART_TRACK_6 = 6,
    MICROMOD_KART_TRACK_7 = 7,
    MICROMOD_TYPE_NUM = 8,
};

class MicroMod {
public:
    virtual bool isExist(MICROMOD_TYPE type) = 0;
    virtual bool isUnLocked(MICROMOD_TYPE type) = 0;
    virtual void unLock(MICROMOD_TYPE type, bool on) = 0;
    virtual ~MicroMod() = default;
};

// The application frame's name for the same interface.
using IMicroMod = MicroMod;
