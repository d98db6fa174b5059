// The device's content packs: the current player's downloaded packages,
// matched by package name once, when the object is created.
#pragma once
#include <cstddef>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"

class WnMicroMod : public MicroMod {
public:
    // The package name each type is matched against.
    static const char* packageName(MICROMOD_TYPE type);
    // The length of the longest of those names.
    static size_t longestPackageName();

    WnMicroMod();
    bool isExist(MICROMOD_TYPE type) override;
    bool isUnLocked(MICROMOD_TYPE type) override;
    void unLock(MICROMOD_TYPE type, bool on) override;
    ~WnMicroMod() override;

private:
    struct SingleMicroMod {
        int type;
        bool exists;
        bool unlocked;
    };
    void readPackageInfo();

    std::vector<SingleMicroMod*> mMods;
};
