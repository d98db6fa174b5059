// BlobCursor: a read position inside a byte buffer of known length, for the
// display-list loaders. Every read checks the bytes left, so a count that
// passes the end of the buffer is refused instead of read past.
#pragma once
#include <cstdint>
#include <cstring>

struct BlobCursor {
    const uint8_t* pos;
    const uint8_t* end;

    BlobCursor(const void* data, size_t length)
        : pos(static_cast<const uint8_t*>(data)), end(static_cast<const uint8_t*>(data) + length) {}

    size_t left() const { return static_cast<size_t>(end - pos); }
    bool has(uint64_t n) const { return n <= left(); }
    // Copies n bytes and advances; false (nothing copied) when fewer are left.
    bool take(void* dst, size_t n) {
        if (!has(n)) return false;
        if (n != 0) std::memcpy(dst, pos, n);
        pos += n;
        return true;
    }
    bool skip(uint64_t n) {
        if (!has(n)) return false;
        pos += n;
        return true;
    }
    bool u8(uint8_t& v) { return take(&v, 1); }
    bool u32(uint32_t& v) {
        uint8_t b[4];
        if (!take(b, 4)) return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool tag(const char (&t)[4]) {
        if (!has(4) || std::memcmp(pos, t, 4) != 0) return false;
        pos += 4;
        return true;
    }
};
