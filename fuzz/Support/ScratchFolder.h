// The folder in which a fuzzer writes the file it hands to a reader, once per
// input: a memory-backed folder when the system has one (through the disk, the
// file system's own work on every input outweighs the reader's), else /tmp.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace qzk_fuzz {

inline const char* scratchFolder() { return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// Writes "<scratch folder>/<name>" into out (a mkstemp/mkdtemp pattern when
// name ends in XXXXXX); false when it does not fit.
inline bool scratchPath(char* out, size_t capacity, const char* name) {
    const int n = std::snprintf(out, capacity, "%s/%s", scratchFolder(), name);
    return n > 0 && static_cast<size_t>(n) < capacity;
}

}  // namespace qzk_fuzz
