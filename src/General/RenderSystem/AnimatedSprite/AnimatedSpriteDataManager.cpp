// Sharing sprite folders by name with reference counts, and the sprite list.
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "General/Base/File.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"

// Default base folder; every sprite folder path and the sprite list path start with it.
char AnimatedSpriteDataManager::sPath[AnimatedSpriteDataManager::kPathSize] = "UIAnimation";

namespace {

constexpr int kLineSize = 260;

bool isLineEnd(char c) { return c == '\r' || c == '\t' || c == '\n'; }

}  // namespace

// The list is read once here, so a later change of sPath does not reread it; a path that would not
// fit skips the list.
AnimatedSpriteDataManager::AnimatedSpriteDataManager() {
    char path[kPathSize];
    int n = std::snprintf(path, sizeof path, "%s/AnimatedSpritesList.txt", sPath);
    if (n >= 0 && n < kPathSize) LoadSpriteName2ID(path);
}

AnimatedSpriteDataManager::~AnimatedSpriteDataManager() {
    mNumberToName.clear();
    mNameToNumber.clear();
}

template <class Load>
int AnimatedSpriteDataManager::addLoaded(const std::string& name, Load load) {
    // A known name with a live item just gains a reference and keeps its id.
    auto known = mNameTable.find(name);
    if (known != mNameTable.end()) {
        auto item = mItemTable.find(known->second);
        // A name without its item cannot arise; it is loaded afresh then.
        if (item != mItemTable.end() && item->second != nullptr) {
            ++item->second->refCount;
            return known->second;
        }
        mNameTable.erase(known);
    }
    std::unique_ptr<AnimatedSpriteData> data(new AnimatedSpriteData(name.c_str()));
    // A failed load deletes the data through the unique_ptr and returns 0 without taking an id.
    if (!load(*data)) return 0;
    // Ids come from a counter that only increases here.
    const int id = ++mLastId;
    mNameTable[name] = id;
    ++data->refCount;
    mItemTable[id] = data.release();
    return id;
}

int AnimatedSpriteDataManager::add(const std::string& name) {
    return addLoaded(name, [&name](AnimatedSpriteData& d) { return d.Load(name.c_str()); });
}

int AnimatedSpriteDataManager::add(waf_archive* archive, const std::string& name) {
    return addLoaded(name, [archive, &name](AnimatedSpriteData& d) { return d.Load(archive, name.c_str()); });
}

bool AnimatedSpriteDataManager::LoadSpriteName2ID(const char* path) {
    mNumberToName.clear();
    File file;
    if (path == nullptr || !file.open(path, "r")) return false;
    char line[kLineSize];
    int number = 0;
    while (file.gets(line, kLineSize) != nullptr) {
        size_t length = std::strlen(line);
        // Lines of two characters or fewer are skipped before trimming and take no number, so
        // numbers count only kept lines.
        if (length <= 2) continue;
        // Up to two trailing CR, LF or tab characters are cut: "hero\r\n" is stored as "hero".
        for (int cut = 0; cut < 2 && length > 0 && isLineEnd(line[length - 1]); ++cut) line[--length] = '\0';
        // Only the number map was cleared; emplace keeps an existing name's number, so a repeated
        // name maps to its earliest line.
        mNumberToName.emplace(number, line);
        mNameToNumber.emplace(line, number);
        ++number;
    }
    return true;
}

const char* AnimatedSpriteDataManager::getSpriteNameByID(int number) const {
    auto it = mNumberToName.find(number);
    return it == mNumberToName.end() ? nullptr : it->second.c_str();
}

int AnimatedSpriteDataManager::getSpriteIDByName(const std::string& name) const {
    auto it = mNameToNumber.find(name);
    // -1 marks an unknown name, since 0 is the first line's number.
    return it == mNameToNumber.end() ? -1 : it->second;
}
