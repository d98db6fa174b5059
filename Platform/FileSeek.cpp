// Large-file seeking over the POSIX 64-bit offset calls.
#include "Platform/FileSeek.h"

#include <sys/types.h>

namespace Platform {
namespace FileSeek {

bool seekTo(FILE* file, int64_t position) {
    return file != nullptr && position >= 0 && fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

int64_t lengthOf(FILE* file) {
    if (file == nullptr || fseeko(file, 0, SEEK_END) != 0) return -1;
    return static_cast<int64_t>(ftello(file));
}

}  // namespace FileSeek
}  // namespace Platform
