// The device's atomic file write over POSIX: temporary file in the target's
// folder, then flush, fsync, rename and a sync of the folder. Where the
// write lands is AtomicFileTarget's: a symbolic link is followed to the file
// it names, so that the link stays a link; a target that is neither a
// regular file nor a folder (a pipe, a character device, a FIFO) is written
// in place, since renaming over it would replace the node itself; the
// process's own standard output or error is written through a copy of its
// descriptor. A target written in place is opened without being made or
// emptied and then looked at: what was decided by its name may have changed
// before the open, and a regular file found there is replaced like any
// other, a block device refused. Nothing written in place is waited for: a
// FIFO that no program reads takes nothing (EPIPE), so that no output can
// hold the program that writes it.
#include "Platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Control/WriteSeam.h"
#include "Platform/FileSystem.h"

namespace {

using Platform::FileSystem::clearNonBlocking;
using Platform::FileSystem::closeKeepingErrno;

struct PendingFile {
    std::string target;
    std::string temp;  // empty for a target written in place
};

// Every open atomic handle and the paths it belongs to.
std::map<FILE*, PendingFile>& pendingFiles() {
    static std::map<FILE*, PendingFile> files;
    return files;
}

// The open(2) flags of a target written in place in a stdio mode that
// writes: never made or emptied (nothing is there to make, and a regular
// file put there meanwhile keeps its content until it is replaced), never
// made the process's controlling terminal, closed on exec.
int inPlaceFlags(const char* mode) {
    const int access = std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
    return access | (mode[0] == 'a' ? O_APPEND : 0) | O_NOCTTY | O_CLOEXEC;
}

// Opens for writing, with flags, the node that the O_PATH descriptor node
// was opened on (path's node then), through /proc/self/fd: the very node
// that was looked at, whatever is at path by now. Never waits: a FIFO that
// no program reads fails at once (ENXIO), and the descriptor blocks again
// once open. Without /proc, path is opened by name.
int openNode(int node, const char* path, int flags) {
    const std::string self = "/proc/self/fd/" + std::to_string(node);
    int fd = ::open(self.c_str(), flags | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0) fd = ::open(path, flags | O_NONBLOCK);
    if (fd >= 0 && !clearNonBlocking(fd)) {
        closeKeepingErrno(fd);
        return -1;
    }
    return fd;
}

// A file written as it is, as an ordinary stdio stream on fd: no copy, no
// temporary file and nothing to rename.
FILE* keepInPlace(int fd, const char* path, const char* mode) {
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) {
        closeKeepingErrno(fd);
        return nullptr;
    }
    pendingFiles()[file] = PendingFile{path, std::string()};
    return file;
}

// The process's standard output or error, written through a copy of its
// descriptor, so that what is written follows what the process printed
// there: the file is not opened anew (which would truncate a regular file
// and write over those lines), and stdio's buffers are emptied first. The
// copy shares the stream's offset and flags; "w" does not change them, as
// "a" would. A stream open for reading only takes nothing (EBADF).
FILE* openStream(int streamFd, const char* path) {
    const int flags = ::fcntl(streamFd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return nullptr;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    return keepInPlace(::fcntl(streamFd, F_DUPFD_CLOEXEC, 3), path, "w");
}

// Copies the whole content of the regular file src into the open descriptor
// dst. src is opened without waiting and looked at: anything else put in its
// place since the write decided (a FIFO, a device) holds no content to keep
// and fails the copy with EAGAIN.
bool copyInto(int dst, const char* src) {
    int in = ::open(src, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    const bool looked = ::fstat(in, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        if (looked) errno = EAGAIN;
        closeKeepingErrno(in);
        return false;
    }
    if (!clearNonBlocking(in)) {
        closeKeepingErrno(in);
        return false;
    }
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

// Whether a stdio mode writes: "w" starts empty, "a" and "r+" from the old
// content ("r+" needs it). False (EINVAL) for a mode that only reads.
bool writesWith(const char* mode) {
    if (mode == nullptr) return false;
    const bool truncate = std::strchr(mode, 'w') != nullptr;
    const bool keepOld =
        !truncate && (std::strchr(mode, 'a') != nullptr || (mode[0] == 'r' && std::strchr(mode, '+') != nullptr));
    if (truncate || keepOld) return true;
    errno = EINVAL;
    return false;
}

// target (where path's links end: a regular file, or nothing yet) written
// through a temporary file beside it that fcloseAtomic renames over it.
// target itself is only read, for a mode that starts from its content.
FILE* openReplaced(const std::string& target, const char* mode) {
    Platform::WriteSeam::reach(target, -1);
    const bool append = std::strchr(mode, 'a') != nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    const bool keepOld = std::strchr(mode, 'w') == nullptr;
    if (mode[0] == 'r' && ::access(target.c_str(), F_OK) != 0) return nullptr;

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
        closeKeepingErrno(fd);
        ::unlink(temp.c_str());
        return nullptr;
    }
    pendingFiles()[file] = PendingFile{target, temp};
    return file;
}

// The file path's chain of links ends at, replaced.
FILE* openReplacedAt(const char* path, const char* mode) {
    const std::string target = Platform::atomicWriteTarget(path);
    return target.empty() ? nullptr : openReplaced(target, mode);
}

// A target that was no regular file or folder when the write decided,
// looked at again where the kernel's resolution of path leads (through
// /dev/stdout, /proc/self/fd/N and the like, whose link text is no path)
// through a descriptor that reaches no driver (O_PATH): a regular file
// found there (or nothing) is replaced, as it would have been had it been
// there first; a block device is refused (ENOTSUP) without ever being
// opened, also when it was one already. Anything else is opened for
// writing as the very node looked at. A FIFO that no program reads is not
// waited for: EPIPE, as for a FIFO whose reader went away.
FILE* openInPlace(const char* path, mode_t type, const char* mode) {
    if (!Platform::takesWritesInPlace(type)) {
        errno = ENOTSUP;
        return nullptr;
    }
    const int flags = inPlaceFlags(mode);
    Platform::WriteSeam::reach(path, flags);
    const int node = ::open(path, O_PATH | O_CLOEXEC);
    // Nothing there any more: a new file is made, as for a path that had none.
    if (node < 0 && errno == ENOENT) return openReplacedAt(path, mode);
    if (node < 0) return nullptr;
    struct stat st;
    if (::fstat(node, &st) != 0) {
        closeKeepingErrno(node);
        return nullptr;
    }
    if (S_ISREG(st.st_mode)) {
        ::close(node);
        return openReplacedAt(path, mode);
    }
    if (!Platform::takesWritesInPlace(st.st_mode & S_IFMT)) {
        ::close(node);
        errno = ENOTSUP;
        return nullptr;
    }
    Platform::WriteSeam::opens(path, st.st_mode & S_IFMT);
    const int fd = openNode(node, path, flags);
    closeKeepingErrno(node);
    if (fd < 0 && errno == ENXIO && S_ISFIFO(st.st_mode)) errno = EPIPE;
    if (fd < 0) return nullptr;
    // Opened by name (no /proc): what is there may have changed since it was looked at.
    if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || !Platform::takesWritesInPlace(st.st_mode & S_IFMT)) {
        const bool regular = S_ISREG(st.st_mode);
        ::close(fd);
        if (regular) return openReplacedAt(path, mode);
        errno = ENOTSUP;
        return nullptr;
    }
    return keepInPlace(fd, path, mode);
}

}  // namespace

FILE* Platform::fopenAtomicReplacing(const std::string& target, const char* mode) {
    if (target.empty() || !writesWith(mode)) {
        errno = EINVAL;
        return nullptr;
    }
    return openReplaced(target, mode);
}

extern "C" FILE* fopenAtomic(const char* path, const char* mode) {
    if (path == nullptr || path[0] == '\0' || !writesWith(mode)) {
        errno = EINVAL;
        return nullptr;
    }
    Platform::WriteDestination destination;
    if (!Platform::findWriteDestination(path, destination)) return nullptr;
    if (destination.way == Platform::WriteDestination::Way::Stream) return openStream(destination.streamFd, path);
    if (destination.way == Platform::WriteDestination::Way::InPlace) return openInPlace(path, destination.type, mode);
    return openReplaced(destination.file, mode);
}

std::string Platform::whyNotWritten(int error) { return error == EPIPE ? "no program reads it" : std::strerror(error); }

extern "C" int fcloseAtomic(FILE* file) {
    if (file == nullptr) return EOF;
    auto it = pendingFiles().find(file);
    if (it == pendingFiles().end()) {
        std::fclose(file);
        return EOF;
    }
    PendingFile pending = it->second;
    pendingFiles().erase(it);
    // A file written in place (a device, a FIFO, a stream) takes no fsync and
    // no rename.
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
    syncFolder(Platform::folderOf(pending.target));
    return 0;
}

