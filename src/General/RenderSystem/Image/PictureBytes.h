// Whole-picture reads for the picture readers: an archive entry or a file
// read into one owned buffer, and little-endian words taken from bytes
// without alignment assumptions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct waf_file;

namespace PictureBytes {

struct Buffer {
    std::unique_ptr<unsigned char[]> data;
    size_t length = 0;
};

inline uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The whole entry from its current position: 0; -3 for a null entry; -2 when
// fewer bytes than its size can be read; -1 when the buffer cannot be had.
int readEntry(waf_file* entry, Buffer& out);
// The whole file: 0; -3 when it cannot be opened for reading; -2 when it is
// empty or cannot be read whole.
int readFile(const char* path, Buffer& out);
// Writes the bytes as the whole file through the atomic write: true only
// when every byte was written and the file replaced the old one.
bool writeFile(const char* path, const unsigned char* data, size_t length);

}  // namespace PictureBytes
