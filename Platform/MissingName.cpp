// The missing-name report: a process-wide set of names that loaders asked
// for and did not find, written as sorted text.
#include "Platform/MissingName.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "Platform/AtomicFile.h"
#include "Platform/Control/MissingNames.h"

namespace {

struct Report {
    std::mutex lock;
    std::set<std::string> lines;  // ordered, so the report comes out sorted
};

Report& report() {
    static Report r;
    return r;
}

thread_local int tQuietDepth = 0;

}  // namespace

namespace Platform {

void reportMissing(const char* what, const char* name) {
    if (name == nullptr || name[0] == '\0' || tQuietDepth > 0) return;
    Report& r = report();
    std::lock_guard<std::mutex> g(r.lock);
    r.lines.insert(std::string(what != nullptr ? what : "name") + ": " + name);
}

QuietLookups::QuietLookups() { ++tQuietDepth; }
QuietLookups::~QuietLookups() { --tQuietDepth; }

namespace MissingNames {

std::vector<std::string> lines() {
    Report& r = report();
    std::lock_guard<std::mutex> g(r.lock);
    return std::vector<std::string>(r.lines.begin(), r.lines.end());
}

bool write(const std::string& path) {
    FILE* file = fopenAtomic(path.c_str(), "w");
    if (file == nullptr) return false;
    bool ok = true;
    for (const std::string& line : lines()) ok = std::fprintf(file, "%s\n", line.c_str()) >= 0 && ok;
    return fcloseAtomic(file) == 0 && ok;
}

void clear() {
    Report& r = report();
    std::lock_guard<std::mutex> g(r.lock);
    r.lines.clear();
}

}  // namespace MissingNames
}  // namespace Platform
