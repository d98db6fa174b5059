// Naming an archive that did not open, with the system's reason, or a file
// of an open archive that cannot be used.
#include "General/External/waf/ArchiveReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "General/External/waf/wafexp.h"
#include "Platform/FileSystem.h"
#include "Platform/WorkingPath.h"

namespace {

// The path as seen from the working folder (the title folder when the game runs).
std::string absolutePath(const char* path) {
    if (path[0] == '/') return path;
    const std::string folder = Platform::WorkingPath::current();
    return folder.empty() ? std::string(path) : folder + "/" + path;
}

}  // namespace

void ReportArchiveNotOpened(const char* path) {
    if (path == nullptr) return;
    const std::string where = absolutePath(path);
    if (Platform::FileSystem::isFolder(path)) {
        std::printf("Archive %s is unreadable: it is a folder.\n", where.c_str());
    } else if (FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        std::printf("Archive %s is unreadable: it is not a whole waf archive.\n", where.c_str());
    } else if (errno == ENOENT || errno == ENOTDIR) {
        std::printf("Archive %s is missing (%s).\n", where.c_str(), std::strerror(errno));
    } else {
        std::printf("Archive %s is unreadable: %s.\n", where.c_str(), std::strerror(errno));
    }
    std::fflush(stdout);
}

void ReportArchiveDamaged(const char* path, const char* what) {
    if (path == nullptr || what == nullptr) return;
    std::printf("Archive %s is damaged: %s.\n", absolutePath(path).c_str(), what);
    std::fflush(stdout);
}

void ReportArchiveNotOpen(const char* path, const char* what) {
    if (path == nullptr || what == nullptr) return;
    std::printf("Archive %s is not open: %s cannot be read.\n", absolutePath(path).c_str(), what);
    std::fflush(stdout);
}

void ReportArchiveMemberDamaged(const waf_archive* arc, const char* name, const char* why) {
    const char* path = waf_archive_path(arc);
    if (path == nullptr || name == nullptr) return;
    // A page or font asks for its picture again on every visit: once is enough.
    static std::set<std::pair<const waf_archive*, std::string>> named;
    if (!named.emplace(arc, name).second) return;
    const std::string what = "file " + std::to_string(waf_index(arc, name)) + " \"" + name + "\" " +
                             (why != nullptr ? why : "cannot be used");
    ReportArchiveDamaged(path, what.c_str());
}
