// The device's atomic file write over POSIX: temporary file in the target's
// folder, then flush, fsync, rename and a sync of the folder. Where the
// write lands is AtomicFileTarget's: a symbolic link is followed to the file
// it names, so that the link stays a link; a target that is neither a
// regular file nor a folder (a pipe, a device, a FIFO) is written in place,
// since renaming over it would replace the node itself; the process's own
// standard output or error is written through a copy of its descriptor.
#include "Platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PendingFile {
    std::string target;
    std::string temp;  // empty for a target written in place
};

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

// The open(2) flags of a stdio mode that writes, close-on-exec: "r+"
// opens, "w" also makes and empties, "a" also makes and appends.
int openFlags(const char* mode) {
    const int access = std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
    if (mode[0] == 'w') return access | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (mode[0] == 'a') return access | O_CREAT | O_APPEND | O_CLOEXEC;
    return access | O_CLOEXEC;
}

// Opens a FIFO for writing. Opening one that no one reads blocks until a
// reader comes: that wait is announced first, so that a run which seems to
// hang at its end says what it waits for.
int openFifo(const char* path, int flags) {
    const int fd = ::open(path, flags | O_NONBLOCK);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    if (errno != ENXIO) return -1;
    std::fprintf(stderr, "waiting for a reader of %s\n", path);
    std::fflush(stderr);
    return ::open(path, flags);
}

// A file written as it is, as an ordinary stdio stream on fd: no copy, no
// temporary file and nothing to rename.
FILE* keepInPlace(int fd, const char* path, const char* mode) {
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return nullptr;
    }
    pendingFiles()[file] = PendingFile{path, std::string()};
    return file;
}

// A target that is no regular file or folder, opened where the kernel's
// resolution of path leads (through /dev/stdout, /proc/self/fd/N and the
// like, whose link text is no path).
FILE* openInPlace(const char* path, mode_t type, const char* mode) {
    const int flags = openFlags(mode);
    return keepInPlace(type == S_IFIFO ? openFifo(path, flags) : ::open(path, flags, 0666), path, mode);
}

// The process's standard output or error, written through a copy of its
// descriptor, so that what is written follows what the process printed
// there: the file is not opened anew (which would truncate a regular file
// and write over those lines), and stdio's buffers are emptied first. The
// copy shares the stream's offset and flags; "w" does not change them, as
// "a" would.
FILE* openStream(int streamFd, const char* path) {
    std::fflush(stdout);
    std::fflush(stderr);
    return keepInPlace(::fcntl(streamFd, F_DUPFD_CLOEXEC, 3), path, "w");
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
    Platform::WriteDestination destination;
    if (!Platform::findWriteDestination(path, destination)) return nullptr;
    if (destination.way == Platform::WriteDestination::Way::Stream) return openStream(destination.streamFd, path);
    if (destination.way == Platform::WriteDestination::Way::InPlace) return openInPlace(path, destination.type, mode);
    const std::string& target = destination.file;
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
    syncFolder(folderOf(pending.target));
    return 0;
}

