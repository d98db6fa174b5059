// World description records and the configuration paths of worlds and
// locations.
#include "ZogKart/GameObjects/GameWorldDesc.h"

#include <cstdio>
#include <cstring>

#include "General/ConfigSystem/GameConfig.h"

namespace {

// A path or text longer than kPathSize is cut to fit.
char sBuffer[ConfigFile::kPathSize];

constexpr eGameWorldID kClearedWorld = -2;
constexpr eGameWorldLocationID kClearedLocation = -8;

// A digit 1 to 4 as its number; anything else counts as 1.
int levelDigit(char c) { return (c >= '1' && c <= '4') ? c - '0' : 1; }

// For example, level 2 and sub-level 3 give "Levels.Level2.SubLevel3".
const char* levelPath(int level, int subLevel) {
    std::snprintf(sBuffer, sizeof sBuffer, "Levels.Level%d.SubLevel%d", level, subLevel);
    return sBuffer;
}

// Sets the configuration's current path and reads the text into the buffer.
const char* readText(const char* path, const char* key) {
    // The configuration's current path stays set to path after the call.
    ConfigFile* config = GetGlobalConfig();
    config->setCurrentPath(path);
    config->getProperty_String(key, sBuffer, sizeof sBuffer);
    return sBuffer;
}

}  // namespace

GameWorldDesc::GameWorldDesc() : mWorldId(-1), mLocationId(kDeveloperLandLocation), mValue(-1), mTexts{}, mFlag(0) {}

void GameWorldDesc::clear() {
    mWorldId = kClearedWorld;
    mLocationId = kClearedLocation;
    mValue = -1;
    std::memset(mTexts, 0, sizeof mTexts);
    mFlag = 0;
}

// A single empty text is enough to make the description invalid.
bool GameWorldDesc::isValid() const {
    for (const char* text : mTexts)
        if (text[0] == '\0') return false;
    return mWorldId != kClearedWorld && mLocationId != kClearedLocation;
}

// "23gamemap.wmp" gives Level2.SubLevel3, and "93gamemap.wmp" gives Level1.SubLevel3. Any other
// length falls back to Level1.SubLevel1.
const char* GameWorldDesc::getLevelFullPath(const char* file) {
    if (file != nullptr && std::strlen(file) == 13 && std::strstr(file, "gamemap.wmp") != nullptr)
        return levelPath(levelDigit(file[0]), levelDigit(file[1]));
    return levelPath(1, 1);
}

const char* GameWorldDesc::getSubLevelParamPath(eGameWorldID world, eGameWorldLocationID location) {
    if (location == kDeveloperLandLocation || location == kClearedLocation || world == -1 || world == kClearedWorld) {
        std::snprintf(sBuffer, sizeof sBuffer, "Levels.DeveloperLand.GMLand");
        return sBuffer;
    }
    // For example, world 0 and location 5 give "Levels.Level1.SubLevel2".
    return levelPath(world + 1, location % 4 + 1);
}

const char* GameWorldDesc::getLevelFileName(eGameWorldID world, eGameWorldLocationID location, const char* key) {
    char path[ConfigFile::kPathSize];
    // The path sits in its own buffer so it stays apart from the text that readText writes into
    // sBuffer.
    std::snprintf(path, sizeof path, "Levels.Level%d.SubLevel%d", world + 1, location % 4 + 1);
    return readText(path, key);
}

const char* GameWorldDesc::getWorldIDName(eGameWorldID world) {
    char path[ConfigFile::kPathSize];
    std::snprintf(path, sizeof path, "Levels.Level%d", world + 1);
    return readText(path, "AdventureName");
}

const char* GameWorldDesc::getWorldLIDName(eGameWorldID world, eGameWorldLocationID location) {
    char path[ConfigFile::kPathSize];
    std::snprintf(path, sizeof path, "Levels.Level%d.SubLevel%d", world + 1, location % 4 + 1);
    return readText(path, "Name");
}
