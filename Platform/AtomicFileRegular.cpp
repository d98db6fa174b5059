// The regular-files-only atomic write: one decision, on what the kernel
// finds at the path, and the replace step of the atomic write, which never
// opens the file it replaces for writing.
#include "Platform/AtomicFileRegular.h"

#include <cerrno>
#include <cstring>

#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"

namespace Platform {

FILE* fopenAtomicRegular(const std::string& path, const char* mode, std::string& why) {
    // What the kernel finds at path (also through the links to a process's
    // open files, /dev/stdout or /proc/self/fd/N, whose text names no path).
    why = FileSystem::writeRefusal(path.c_str());
    if (!why.empty()) {
        errno = path.empty() ? EINVAL : 0;
        return nullptr;
    }
    // Empty, with errno set, for a chain of links that cannot be followed.
    const std::string target = atomicWriteTarget(path);
    FILE* file = target.empty() ? nullptr : fopenAtomicReplacing(target, mode);
    if (file == nullptr) why = std::strerror(errno);
    return file;
}

}  // namespace Platform
