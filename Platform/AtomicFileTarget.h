// Where a write through the atomic write (AtomicFile.h) lands. The kernel
// says what a path is: a regular file (or nothing yet) is replaced, at the
// end of the chain of symbolic links that leads to it; anything else that
// is no folder (a pipe, a terminal, a FIFO, a character device, a socket,
// also behind /dev/stdout or /proc/self/fd/N) is written in place, except a
// block device (a disk), which no write of a file may land on; and a path
// that is the process's own standard output or error, whatever it is, is
// written through that stream, after what the process printed there.
#pragma once
#include <string>
#include <sys/types.h>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {

struct WriteDestination {
    enum class Way { Replace, InPlace, Stream };
    Way way = Way::Replace;
    // Replace: the file replaced (path's chain of links followed); otherwise
    // path itself, which the kernel resolves when it is opened.
    std::string file;
    mode_t type = 0;    // InPlace: the file type the kernel gives (S_IFIFO, S_IFCHR, ...)
    int streamFd = -1;  // Stream: 1 (the standard output) or 2 (the standard error)
};

// Whether a node of this file type may be written in place: anything but a
// block device, which is a disk (or a part of one) that a file written over
// it would destroy.
bool takesWritesInPlace(mode_t type);

// Where a write to path lands. False, with errno set, when path's links
// cannot be followed: ELOOP for a chain too long, ENAMETOOLONG for a link
// that leads to a name longer than a path can be.
bool findWriteDestination(const std::string& path, WriteDestination& destination);

// Where a write to path lands when it is a regular file or none: the file
// that path's chain of symbolic links ends at (path itself when it is no
// link, or does not exist yet). Empty, with errno ELOOP for a chain too long
// to follow, or ENAMETOOLONG for a link to a name longer than a path can be.
std::string atomicWriteTarget(const std::string& path);

// path as a message names it: followed by what it leads to when the write
// lands elsewhere ("out.log (leads to /data/logs/out.log)", "/dev/fd/63
// (leads to pipe:[4242])", "/dev/stdout (the standard output)").
std::string writeDestinationName(const std::string& path);

// The folder path lies in: "." for a bare name, "/" for a name at the root.
std::string folderOf(const std::string& path);

}  // namespace Platform

#pragma GCC visibility pop
