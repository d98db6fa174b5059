// The process-wide record of the game's files that could not be written.
#include "Platform/UnwrittenFile.h"

#include <algorithm>
#include <mutex>

#include "Platform/Control/UnwrittenFiles.h"

namespace {

struct Record {
    std::mutex lock;
    std::vector<std::string> paths;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

namespace Platform {

void reportUnwritten(const char* path) {
    if (path == nullptr || path[0] == '\0') return;
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    if (std::find(r.paths.begin(), r.paths.end(), path) == r.paths.end()) r.paths.emplace_back(path);
}

namespace UnwrittenFiles {

std::vector<std::string> paths() {
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    return r.paths;
}

void clear() {
    Record& r = record();
    std::lock_guard<std::mutex> g(r.lock);
    r.paths.clear();
}

}  // namespace UnwrittenFiles
}  // namespace Platform
