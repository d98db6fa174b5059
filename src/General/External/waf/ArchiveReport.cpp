// Naming an archive that did not open, with the system's reason or what is
// in its place, or a file of an open archive that cannot be used.
#include "General/External/waf/ArchiveReport.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "General/External/waf/wafexp.h"
#include "Platform/FileSystem.h"
#include "Platform/NamedOnce.h"
#include "Platform/WorkingPath.h"

namespace {

// The path as seen from the working folder (the title folder when the game runs).
std::string absolutePath(const char* path) {
    if (path[0] == '/') return path;
    const std::string folder = Platform::WorkingPath::current();
    return folder.empty() ? std::string(path) : folder + "/" + path;
}

}  // namespace

void ReportWhyArchiveDidNotOpen(const char* path) {
    if (path == nullptr) return;
    const std::string where = absolutePath(path);
    Platform::FileSystem::ReadResult read;
    if (Platform::FileSystem::isReadable(path, waf_format::kLargestArchive, read)) {
        std::printf("Archive %s is unreadable: it is not a whole waf archive.\n", where.c_str());
    } else if (read.outcome == Platform::FileSystem::Outcome::Missing) {
        std::printf("Archive %s is missing (%s).\n", where.c_str(), read.why.c_str());
    } else {
        std::printf("Archive %s is unreadable: %s.\n", where.c_str(), read.why.c_str());
    }
    std::fflush(stdout);
}

void ReportArchiveDamaged(const char* path, const char* what) {
    if (path == nullptr || what == nullptr) return;
    std::printf("Archive %s is damaged: %s.\n", absolutePath(path).c_str(), what);
    std::fflush(stdout);
}

void ReportNeededFromUnopenedArchive(const char* path, const char* what) {
    if (path == nullptr || what == nullptr) return;
    std::printf("Archive %s is not open: %s cannot be read.\n", absolutePath(path).c_str(), what);
    std::fflush(stdout);
}

void ReportArchiveMemberDamaged(waf_archive* arc, const char* name, const char* why) {
    const char* path = waf_archive_path(arc);
    if (path == nullptr || name == nullptr) return;
    // A page or font asks for its picture again on every visit: once is enough.
    const int32_t index = waf_index(arc, name);
    if (index >= 0 && !Platform::NamedOnce::first(path, index)) return;
    const std::string what =
        "file " + std::to_string(index) + " \"" + name + "\" " + (why != nullptr ? why : "cannot be used");
    ReportArchiveDamaged(path, what.c_str());
}
