// Where the atomic write lands: the kernel's stat decides what a path is
// (it also resolves the links to a process's open files, /dev/stdout or
// /proc/self/fd/N, whose text names no path); only a regular file or a
// missing one has its chain of links followed here, so that the file it
// ends at is replaced and the links stay.
#include "Platform/AtomicFileTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most links followed from one name, as the kernel allows in one lookup.
const int kMostLinks = 40;

// The standard stream (1 or 2) that is the file st describes; -1 for none.
int standardStreamOf(const struct stat& st) {
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream;
        if (::fstat(fd, &stream) == 0 && stream.st_dev == st.st_dev && stream.st_ino == st.st_ino) return fd;
    }
    return -1;
}

// What a path written in place leads to, for a message: its real path, or,
// for a link to an open pipe or socket (whose text is "pipe:[N]", no path),
// the text of the last link; path itself when it is no link.
std::string inPlaceName(const std::string& path) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) != nullptr) return real;
    std::string at = path;
    std::string last = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        char text[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), text, sizeof text);
        if (n <= 0 || static_cast<size_t>(n) == sizeof text) break;
        last.assign(text, static_cast<size_t>(n));
        at = last[0] == '/' ? last : Platform::folderOf(at) + "/" + last;
    }
    return last;
}

// What a write to path reaches, for a message: empty when it lands at path
// itself (or path's links cannot be followed, which the message says).
std::string leadsTo(const std::string& path) {
    Platform::WriteDestination d;
    if (!Platform::findWriteDestination(path, d)) return std::string();
    if (d.way == Platform::WriteDestination::Way::Stream)
        return d.streamFd == STDOUT_FILENO ? "the standard output" : "the standard error";
    const std::string to = d.way == Platform::WriteDestination::Way::InPlace ? inPlaceName(path) : d.file;
    return to == path ? std::string() : "leads to " + to;
}

}  // namespace

namespace Platform {

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool takesWritesInPlace(mode_t type) { return type != S_IFBLK; }

std::string atomicWriteTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0;; ++hops) {
        char buffer[PATH_MAX];
        // A link's text joined to its folder can be longer than any path.
        const ssize_t n = at.size() < PATH_MAX ? ::readlink(at.c_str(), buffer, sizeof buffer) : -1;
        const bool tooLong = at.size() >= PATH_MAX || static_cast<size_t>(n) == sizeof buffer;
        if (tooLong || (n < 0 && errno == ENAMETOOLONG)) {
            errno = ENAMETOOLONG;
            return std::string();
        }
        if (n < 0) return at;  // no link (or nothing there yet): the write lands here
        if (hops == kMostLinks) {
            errno = ELOOP;
            return std::string();
        }
        const std::string to(buffer, static_cast<size_t>(n));
        at = to[0] == '/' ? to : folderOf(at) + "/" + to;
    }
}

bool findWriteDestination(const std::string& path, WriteDestination& d) {
    d = WriteDestination();
    d.file = path;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        d.streamFd = standardStreamOf(st);
        if (d.streamFd >= 0) {
            d.way = WriteDestination::Way::Stream;
            return true;
        }
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            d.way = WriteDestination::Way::InPlace;
            d.type = st.st_mode & S_IFMT;
            return true;
        }
    }
    d.file = atomicWriteTarget(path);
    return !d.file.empty();
}

std::string writeDestinationName(const std::string& path) {
    const int saved = errno;
    const std::string where = leadsTo(path);
    errno = saved;
    return where.empty() ? path : path + " (" + where + ")";
}

}  // namespace Platform
