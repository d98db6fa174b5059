// The device's atomic file write over POSIX: temporary file in the target's
// folder, then flush, fsync, rename and a sync of the folder. A symbolic
// link is followed to the file it names, so that the link stays a link; a
// target that is neither a regular file nor a folder (a device, a FIFO) is
// written in place, since renaming over it would replace the node itself.
#include "Platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PendingFile {
    std::string target;
    std::string temp;  // empty for a target written in place
};

// The most links followed from one name, as the kernel allows in one lookup.
const int kMostLinks = 40;

// Every open atomic handle and the paths it belongs to.
std::map<FILE*, PendingFile>& pendingFiles() {
    static std::map<FILE*, PendingFile> files;
    return files;
}

std::string folderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Whether path exists and is something else than a regular file or a
// folder: a character or block device, a FIFO or a socket.
bool isSpecialFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// A file written in place, as an ordinary stdio stream: no copy, no
// temporary file and nothing to rename.
FILE* openInPlace(const std::string& target, const char* mode) {
    FILE* file = std::fopen(target.c_str(), mode);
    if (file != nullptr) pendingFiles()[file] = PendingFile{target, std::string()};
    return file;
}

// Copies the whole content of src into the open descriptor dst.
bool copyInto(int dst, const char* src) {
    int in = ::open(src, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    char chunk[8192];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(dst, chunk + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    ::close(in);
    return ok;
}

// The permission bits the new file gets: those of the file it replaces, or
// the usual 0666 less the process's umask for a new file.
mode_t permissionsFor(const char* target) {
    struct stat st;
    if (::stat(target, &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

namespace Platform {

std::string atomicWriteTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), buffer, sizeof buffer);
        if (n < 0) return at;  // no link (or nothing there yet): the write lands here
        if (static_cast<size_t>(n) == sizeof buffer) break;
        const std::string to(buffer, static_cast<size_t>(n));
        at = to[0] == '/' ? to : folderOf(at) + "/" + to;
    }
    errno = ELOOP;
    return std::string();
}

}  // namespace Platform

extern "C" FILE* fopenAtomic(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr || path[0] == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    bool truncate = std::strchr(mode, 'w') != nullptr;
    bool append = std::strchr(mode, 'a') != nullptr;
    bool update = std::strchr(mode, '+') != nullptr;
    bool keepOld = !truncate && (append || (mode[0] == 'r' && update));
    if (!truncate && !keepOld) {
        errno = EINVAL;  // a read-only mode is no write
        return nullptr;
    }
    const std::string target = Platform::atomicWriteTarget(path);
    if (target.empty()) return nullptr;
    if (mode[0] == 'r' && ::access(target.c_str(), F_OK) != 0) return nullptr;
    if (isSpecialFile(target)) return openInPlace(target, mode);

    std::string temp = target + ".tmpXXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    bool ok = ::fchmod(fd, permissionsFor(target.c_str())) == 0;
    if (ok && keepOld && ::access(target.c_str(), F_OK) == 0)
        ok = copyInto(fd, target.c_str()) && ::lseek(fd, 0, SEEK_SET) == 0;
    // The temporary file is already empty, so "w" needs no truncation; "r+"
    // reads and writes from the start of the copy.
    const char* fdMode = append ? (update ? "a+" : "a") : (update ? "r+" : "w");
    FILE* file = ok ? ::fdopen(fd, fdMode) : nullptr;
    if (file == nullptr) {
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return nullptr;
    }
    pendingFiles()[file] = PendingFile{target, temp};
    return file;
}

extern "C" int fcloseAtomic(FILE* file) {
    if (file == nullptr) return EOF;
    auto it = pendingFiles().find(file);
    if (it == pendingFiles().end()) {
        std::fclose(file);
        return EOF;
    }
    PendingFile pending = it->second;
    pendingFiles().erase(it);
    // A file written in place (a device, a FIFO) takes no fsync and no rename.
    const bool inPlace = pending.temp.empty();

    bool ok = std::fflush(file) == 0 && std::ferror(file) == 0;
    ok = ok && (inPlace || ::fsync(::fileno(file)) == 0);
    ok = (std::fclose(file) == 0) && ok;
    if (inPlace) return ok ? 0 : EOF;
    ok = ok && std::rename(pending.temp.c_str(), pending.target.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        ::unlink(pending.temp.c_str());
        errno = saved;
        return EOF;
    }
    syncFolder(folderOf(pending.target));
    return 0;
}

