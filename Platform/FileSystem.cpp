// File-system queries over the C++ file-system library, and the opening and
// bounded reading of regular files over POSIX.
#include "Platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Platform {
namespace FileSystem {

namespace {

Kind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return Kind::Regular;
    if (S_ISDIR(mode)) return Kind::Folder;
    if (S_ISFIFO(mode)) return Kind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
    if (S_ISSOCK(mode)) return Kind::Socket;
    return Kind::Unknown;
}

std::string notRegular(Kind kind) { return std::string("it is ") + kindName(kind) + ", not a regular file"; }

// The refusal of something that is there: no descriptor.
int refused(const std::string& reason, ReadResult& result) {
    result = ReadResult{Outcome::Refused, reason, 0};
    return -1;
}

// The system's failure, or nothing there: no descriptor, errno kept.
int failed(int error, ReadResult& result) {
    const Outcome outcome = error == ENOENT || error == ENOTDIR ? Outcome::Missing : Outcome::Failed;
    result = ReadResult{outcome, std::strerror(error), error};
    errno = error;
    return -1;
}

// Reads up to want bytes into to; the count read (less only at the end or
// on an error, then errno is set).
bool readAll(int fd, unsigned char* to, uint64_t want, uint64_t& got) {
    got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, to + got, static_cast<size_t>(want - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

void closeKeepingErrno(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

bool clearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int openToRead(const char* path, uint64_t most, uint64_t& size, ReadResult& why) {
    size = 0;
    why = ReadResult{};
    if (path == nullptr || path[0] == '\0') return failed(ENOENT, why);
    // Looked at before the open as well: opening a device can act on it, and
    // opening a FIFO lets a writer waiting at its other end go on.
    struct stat st;
    if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return refused(notRegular(kindOfMode(st.st_mode)), why);
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // Something put there since (a socket cannot be opened at all) is named as well.
        if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return refused(notRegular(kindOfMode(st.st_mode)), why);
        return failed(error, why);
    }
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error, why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(notRegular(kindOfMode(st.st_mode)), why);
    }
    size = static_cast<uint64_t>(st.st_size);
    if (size > most) {
        ::close(fd);
        return refused(
            "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(most) + " it can hold", why);
    }
    if (!clearNonBlocking(fd)) {
        const int error = errno;
        ::close(fd);
        return failed(error, why);
    }
    return fd;
}

FILE* fopenToRead(const char* path, uint64_t most, ReadResult& why) {
    uint64_t size = 0;
    const int fd = openToRead(path, most, size, why);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        failed(error, why);
    }
    return file;
}

bool isReadable(const char* path, uint64_t most, ReadResult& why) {
    uint64_t size = 0;
    const int fd = openToRead(path, most, size, why);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool exists(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

bool isFolder(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    return std::filesystem::is_directory(path, error) && !error;
}

bool makeFolder(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    std::filesystem::create_directory(path, error);
    return !error && std::filesystem::is_directory(path, error) && !error;
}

Kind kindOf(const char* path, std::string* why) {
    if (path == nullptr || path[0] == '\0') return Kind::Absent;
    struct stat st;
    if (::stat(path, &st) == 0) return kindOfMode(st.st_mode);
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) return Kind::Absent;
    if (why != nullptr) *why = std::strerror(error);
    return Kind::Unseen;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Absent: return "nothing";
        case Kind::Regular: return "a regular file";
        case Kind::Folder: return "a folder";
        case Kind::Fifo: return "a FIFO";
        case Kind::Device: return "a device";
        case Kind::Socket: return "a socket";
        case Kind::Unseen: return "something that cannot be looked at";
        case Kind::Unknown: break;
    }
    return "something unknown";
}

std::string writeRefusal(const char* path) {
    if (path == nullptr || path[0] == '\0') return "no path";
    struct stat st;
    if (::stat(path, &st) != 0) {
        // Nothing there yet is a new file; any other failure the write itself reports.
        return std::string();
    }
    const Kind kind = kindOfMode(st.st_mode);
    return kind == Kind::Regular ? std::string() : notRegular(kind);
}

bool readRegular(const char* path, uint64_t most, std::vector<unsigned char>& bytes, ReadResult& why) {
    bytes.clear();
    uint64_t size = 0;
    const int fd = openToRead(path, most, size, why);
    if (fd < 0) return false;
    // One byte more than the file said shows that it grew past its limit meanwhile.
    bytes.resize(static_cast<size_t>(size) + 1);
    uint64_t got = 0;
    const bool read = readAll(fd, bytes.data(), size + 1, got);
    closeKeepingErrno(fd);
    if (!read) {
        bytes.clear();
        failed(errno, why);
        return false;
    }
    if (got != size) {
        bytes.clear();
        refused(got > size ? "it grew while it was read" : "it shrank while it was read", why);
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    return true;
}

bool readStart(const char* path, uint64_t most, std::string& bytes, ReadResult& why) {
    bytes.clear();
    uint64_t size = 0;
    const int fd = openToRead(path, kAnySize, size, why);
    if (fd < 0) return false;
    const uint64_t want = size < most ? size : most;
    bytes.resize(static_cast<size_t>(want));
    uint64_t got = 0;
    const bool read = readAll(fd, reinterpret_cast<unsigned char*>(bytes.data()), want, got);
    closeKeepingErrno(fd);
    if (!read) {
        bytes.clear();
        failed(errno, why);
        return false;
    }
    bytes.resize(static_cast<size_t>(got));
    return true;
}

}  // namespace FileSystem
}  // namespace Platform
