// Nodes that are no regular files, made by the tests of the atomic write and
// of the host's outputs in their own scratch folders (never under /dev): a
// character device with the numbers of /dev/null or /dev/full, a block
// device that is a loop device bound to no file (which holds nothing and
// takes no byte), where the system lets the tests make them, and a FIFO
// with a reader that drains it.
#pragma once
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace qzk_test {

// The numbers of /dev/null (writes vanish) and /dev/full (writes fail with
// "no space left").
const unsigned kNullMinor = 3;
const unsigned kFullMinor = 7;
const unsigned kMemoryMajor = 1;

// Makes a character device node at path, 1:minor; false with the reason in
// why when the system does not allow one to be made or opened.
inline bool makeCharDevice(const std::string& path, unsigned minor, std::string& why) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(kMemoryMajor, minor)) != 0) {
        why = std::string("mknod is not permitted here: ") + std::strerror(errno);
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("a device node made here cannot be opened: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// Whether path itself (not what a link names) is the device 1:minor.
inline bool isCharDevice(const std::string& path, unsigned minor) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) == kMemoryMajor &&
           ::minor(st.st_rdev) == minor;
}

// The loop device whose node a test makes: one no system sets up by itself.
// Should anything have bound it to a file, no node is made.
const unsigned kLoopMajor = 7;
const unsigned kLoopMinor = 250;

// Makes a block device node at path (the unbound loop device); false with
// the reason in why when the system does not allow one or the loop device
// is in use. The node is never opened here: opening a block device can act
// on it.
inline bool makeBlockDevice(const std::string& path, std::string& why) {
    const std::string bound = "/sys/block/loop" + std::to_string(kLoopMinor) + "/loop/backing_file";
    if (std::filesystem::exists(bound)) {
        why = "the loop device " + std::to_string(kLoopMinor) + " is bound to a file";
        return false;
    }
    if (::mknod(path.c_str(), S_IFBLK | 0600, makedev(kLoopMajor, kLoopMinor)) != 0) {
        why = std::string("mknod of a block device is not permitted here: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Whether path itself (not what a link names) is the block device made by makeBlockDevice.
inline bool isBlockDevice(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode) && major(st.st_rdev) == kLoopMajor &&
           ::minor(st.st_rdev) == kLoopMinor;
}

// Everything read from the descriptor until its writers are gone.
inline std::string readAll(int fd) {
    std::string got;
    char chunk[65536];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;)
        if (n > 0) got.append(chunk, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    return got;
}

inline bool isFifo(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A FIFO made at path and a thread reading it from the start, so that a
// writer never waits for a reader. It reads until the writer closes the
// FIFO, or, when no writer ever comes (a FIFO replaced by a file), until
// finish is called; finish returns what was read.
class FifoReader {
public:
    explicit FifoReader(const std::string& path) {
        if (::mkfifo(path.c_str(), 0666) != 0) return;
        mFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (mFd >= 0) mThread = std::thread([this] { drain(); });
    }
    ~FifoReader() { finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool made() const { return mFd >= 0; }
    // How much the reader took before it ends, as a writer that reads
    // little (a reader that goes away early) would; 0 reads everything.
    void stopAfter(size_t bytes) { mStopAfter = bytes; }
    std::string finish() {
        mStopping = true;
        if (mThread.joinable()) mThread.join();
        if (mFd >= 0) ::close(mFd);
        mFd = -1;
        return mRead;
    }

private:
    void drain() {
        char chunk[65536];
        for (;;) {
            pollfd p{mFd, POLLIN, 0};
            ::poll(&p, 1, 20);
            // A reader that promised to take little takes no more than that.
            const size_t wanted = mStopAfter != 0 ? std::min(sizeof chunk, mStopAfter - mRead.size()) : sizeof chunk;
            const ssize_t n = ::read(mFd, chunk, wanted);
            if (n > 0) mRead.append(chunk, static_cast<size_t>(n));
            if (mStopAfter != 0 && mRead.size() >= mStopAfter) {
                ::close(mFd);  // gone: the writer's next write finds no reader
                mFd = -1;
                return;
            }
            const bool writerGone = n == 0 && (p.revents & POLLHUP) != 0;
            if (writerGone || (n <= 0 && mStopping)) return;
        }
    }

    int mFd = -1;
    std::thread mThread;
    std::atomic<bool> mStopping{false};
    std::atomic<size_t> mStopAfter{0};
    std::string mRead;
};

}  // namespace qzk_test
