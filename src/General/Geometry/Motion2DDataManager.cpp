// Index file reading and the load-once sharing of motions by name.
#include "General/Geometry/Motion2DDataManager.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "General/Debug/Trace.h"
#include "Platform/FileSystem.h"

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\t' || c == '\n'; }

// Removes a carriage return, tab or line feed from the end, and then one
// more only when the first was removed. Other trailing characters stay.
void trimLineEnd(char* line) {
    size_t n = std::strlen(line);
    if (n == 0 || !isLineEnd(line[n - 1])) return;
    line[--n] = '\0';
    if (n > 0 && isLineEnd(line[n - 1])) line[n - 1] = '\0';
}

}  // namespace

Motion2DDataManager::Motion2DDataManager() { LoadMotionName2ID(kIndexPath); }

Motion2DDataManager::~Motion2DDataManager() { mNumberToName.clear(); }

bool Motion2DDataManager::LoadMotionName2ID(const char* path) {
    mNumberToName.clear();
    Platform::FileSystem::ReadResult read;
    FILE* f = Platform::FileSystem::fopenToRead(path, kLargestIndex, read);
    if (f == nullptr) {
        // A title without motions has no index; anything else there is named.
        if (read.outcome != Platform::FileSystem::Outcome::Missing)
            TRACE("[Motion2D] %s cannot be read: %s.", path != nullptr ? path : "", read.why.c_str());
        return false;
    }
    // A line longer than the buffer arrives as several pieces, each a line of its own.
    char line[260];
    int number = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strlen(line) <= 2) continue;
        trimLineEnd(line);
        mNumberToName.emplace(number++, line);
    }
    std::fclose(f);
    return true;
}

const char* Motion2DDataManager::getMotionNameByID(int number) const {
    auto it = mNumberToName.find(number);
    return it == mNumberToName.end() ? nullptr : it->second.c_str();
}

Motion2DData* Motion2DDataManager::motion(int id) const {
    auto it = mItemTable.find(id);
    return it == mItemTable.end() ? nullptr : static_cast<Motion2DData*>(it->second);
}

int Motion2DDataManager::add(const std::string& name) {
    auto known = mNameTable.find(name);
    if (known != mNameTable.end()) {
        if (Item* item = mItemTable[known->second]) ++item->refCount;
        return known->second;
    }
    auto data = std::make_unique<Motion2DData>(name.c_str());
    if (!data->load(name.c_str())) return 0;
    const int id = ++mLastId;
    mNameTable[name] = id;
    data->refCount = 1;
    mItemTable[id] = data.release();
    return id;
}
