// Naming an archive that did not open, with the system's reason.
#include "General/External/waf/ArchiveReport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The path as seen from the working folder (the title folder when the game runs).
std::string absolutePath(const char* path) {
    if (path[0] == '/') return path;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return path;
    return std::string(folder) + "/" + path;
}

}  // namespace

void ReportArchiveNotOpened(const char* path) {
    if (path == nullptr) return;
    const std::string where = absolutePath(path);
    struct stat st;
    if (stat(path, &st) != 0) {
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR)
            std::printf("Archive %s is missing (%s).\n", where.c_str(), std::strerror(why));
        else
            std::printf("Archive %s is unreadable: %s.\n", where.c_str(), std::strerror(why));
    } else if (S_ISDIR(st.st_mode)) {
        std::printf("Archive %s is unreadable: it is a folder.\n", where.c_str());
    } else if (FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        std::printf("Archive %s is unreadable: it is not a whole waf archive.\n", where.c_str());
    } else {
        std::printf("Archive %s is unreadable: %s.\n", where.c_str(), std::strerror(errno));
    }
    std::fflush(stdout);
}
