// File-system queries over the C++ file-system library, and bounded reads of
// regular files over POSIX.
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

// Opens path for reading when it is a regular file, looked at before the
// open (opening a device can act on it) and again after it, without waiting
// for a peer (a FIFO put there meanwhile would otherwise block the open until
// a writer comes); -1 with why set otherwise. size is its length.
int openRegular(const char* path, uint64_t& size, std::string& why) {
    if (path == nullptr || path[0] == '\0') {
        errno = ENOENT;
        why = std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        why = notRegular(kindOfMode(st.st_mode));
        errno = 0;
        return -1;
    }
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        why = std::strerror(error);
        errno = error;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = notRegular(kindOfMode(st.st_mode));
        errno = 0;
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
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

Kind kindOf(const char* path) {
    if (path == nullptr || path[0] == '\0') return Kind::Absent;
    struct stat st;
    if (::stat(path, &st) == 0) return kindOfMode(st.st_mode);
    return errno == ENOENT || errno == ENOTDIR ? Kind::Absent : Kind::Unknown;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Absent: return "nothing";
        case Kind::Regular: return "a regular file";
        case Kind::Folder: return "a folder";
        case Kind::Fifo: return "a FIFO";
        case Kind::Device: return "a device";
        case Kind::Socket: return "a socket";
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

bool readRegular(const char* path, uint64_t most, std::vector<unsigned char>& bytes, std::string& why) {
    bytes.clear();
    uint64_t size = 0;
    const int fd = openRegular(path, size, why);
    if (fd < 0) return false;
    if (size > most) {
        ::close(fd);
        why = "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(most) + " it can hold";
        errno = 0;
        return false;
    }
    // One byte more than the file said shows that it grew past its limit meanwhile.
    bytes.resize(static_cast<size_t>(size) + 1);
    uint64_t got = 0;
    const bool read = readAll(fd, bytes.data(), size + 1, got);
    const int error = errno;
    ::close(fd);
    if (!read || got != size) {
        bytes.clear();
        why = !read ? std::strerror(error) : got > size ? "it grew while it was read" : "it shrank while it was read";
        errno = read ? 0 : error;
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    return true;
}

bool readStart(const char* path, uint64_t most, std::string& bytes, std::string& why) {
    bytes.clear();
    uint64_t size = 0;
    const int fd = openRegular(path, size, why);
    if (fd < 0) return false;
    const uint64_t want = size < most ? size : most;
    bytes.resize(static_cast<size_t>(want));
    uint64_t got = 0;
    const bool read = readAll(fd, reinterpret_cast<unsigned char*>(bytes.data()), want, got);
    const int error = errno;
    ::close(fd);
    if (!read) {
        bytes.clear();
        why = std::strerror(error);
        errno = error;
        return false;
    }
    bytes.resize(static_cast<size_t>(got));
    return true;
}

}  // namespace FileSystem
}  // namespace Platform
