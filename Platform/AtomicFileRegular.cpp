// The regular-files-only atomic write: one decision, on the file the path's
// links end at, and the replace step of the atomic write, which never opens
// that file for writing.
#include "Platform/AtomicFileRegular.h"

#include <cerrno>
#include <cstring>

#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"

namespace Platform {

FILE* fopenAtomicRegular(const std::string& path, const char* mode, std::string& why) {
    why.clear();
    errno = path.empty() ? EINVAL : 0;
    // Empty, with errno set, for a chain of links that cannot be followed.
    const std::string target = path.empty() ? std::string() : atomicWriteTarget(path);
    if (!target.empty()) why = FileSystem::writeRefusal(target.c_str());
    if (!why.empty()) {
        errno = 0;
        return nullptr;
    }
    FILE* file = target.empty() ? nullptr : fopenAtomicReplacing(target, mode);
    if (file == nullptr) why = std::strerror(errno);
    return file;
}

}  // namespace Platform
