// GameWorldDesc: the description of a world and location of the game world
// model, and the configuration paths and names derived from world and
// location ids. Every path or name is written into one shared buffer, which
// the next call overwrites.
#pragma once
#include <cstdint>

typedef int eGameWorldID;
typedef int eGameWorldLocationID;

// The developer land's location: its settings live under
// "Levels.DeveloperLand" rather than a level.
constexpr eGameWorldLocationID kDeveloperLandLocation = -4;

struct GameWorldDesc {
    static constexpr int kTextSize = 64;

    eGameWorldID mWorldId;
    eGameWorldLocationID mLocationId;
    int32_t mValue;
    char mTexts[4][kTextSize];
    uint8_t mFlag;

    // World -1, location -4, value -1, texts empty, flag 0.
    GameWorldDesc();
    // World -2, location -8 (the cleared marks), value -1, texts empty, flag 0.
    void clear();
    // All four texts set and neither id at its cleared mark.
    bool isValid() const;

    // "Levels.Level<L>.SubLevel<S>" for a 13-character "<L><S>gamemap.wmp"
    // (digits 1 to 4, anything else reads 1), else "Levels.Level1.SubLevel1".
    static const char* getLevelFullPath(const char* file);
    // The developer land's path for location -4 or -8 or world -1 or -2;
    // else level world + 1, sub-level location % 4 + 1.
    static const char* getSubLevelParamPath(eGameWorldID world, eGameWorldLocationID location);
    // The configuration text `key` of the world's sub-level, the world's
    // "AdventureName" and the sub-level's "Name" (empty when missing).
    static const char* getLevelFileName(eGameWorldID world, eGameWorldLocationID location, const char* key);
    static const char* getWorldIDName(eGameWorldID world);
    static const char* getWorldLIDName(eGameWorldID world, eGameWorldLocationID location);
};
