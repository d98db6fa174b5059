// The folder in which a fuzzer writes the file it hands to a reader, once per
// input: a memory-backed folder when the system has one (through the disk, the
// file system's own work on every input outweighs the reader's), else /tmp.
// ScratchFile is one such file, named after the fuzzer's process.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace qzk_fuzz {

inline const char* scratchFolder() { return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// Writes "<scratch folder>/<name>" into out (a mkstemp/mkdtemp pattern when
// name ends in XXXXXX); false when it does not fit.
inline bool scratchPath(char* out, size_t capacity, const char* name) {
    const int n = std::snprintf(out, capacity, "%s/%s", scratchFolder(), name);
    return n > 0 && static_cast<size_t>(n) < capacity;
}

// "<scratch folder>/qzk_fuzz_<pid><suffix>", the file a fuzzer rewrites with
// every input. Kept as a function-local static, it is removed when the
// fuzzer ends (the scratch folder may be memory).
class ScratchFile {
public:
    explicit ScratchFile(const char* suffix)
        : mPath(std::string(scratchFolder()) + "/qzk_fuzz_" + std::to_string(getpid()) + suffix) {}
    ~ScratchFile() { std::remove(mPath.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return mPath; }
    // The file's bytes become these; false when they could not all be written.
    bool write(const void* data, size_t size) const {
        FILE* f = std::fopen(mPath.c_str(), "wb");
        if (f == nullptr) return false;
        const bool written = std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && written;
    }

private:
    std::string mPath;
};

}  // namespace qzk_fuzz
