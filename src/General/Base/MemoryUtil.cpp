// Byte-level memory helpers over the C library.
#include "General/Base/MemoryUtil.h"

#include <cstring>

namespace MemoryUtil {

void* MemCpy(void* dst, const void* src, std::size_t n) { return std::memcpy(dst, src, n); }

void* MemSet(void* dst, int value, std::size_t n) { return std::memset(dst, value, n); }

int MemCmp(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n); }

namespace {
// The word size used to move bytes in 4-byte steps once the destination is aligned.
constexpr std::size_t kWord = sizeof(uint32_t);

// Forward copy for dst below src: single bytes, then words, then the tail.
// Each word is read whole before it is written, so overlap is safe.
void copyForward(unsigned char* d, const unsigned char* s, std::size_t n) {
    std::size_t i = 0;
    // Copies single bytes until d + i sits on a 4-byte boundary, or n runs out.
    for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) % kWord) != 0; ++i) d[i] = s[i];
    for (; i + kWord <= n; i += kWord) {
        uint32_t w;
        std::memcpy(&w, s + i, kWord);
        std::memcpy(d + i, &w, kWord);
    }
    for (; i < n; ++i) d[i] = s[i];
}

// Backward copy for dst above src, mirrored.
void copyBackward(unsigned char* d, const unsigned char* s, std::size_t n) {
    std::size_t i = n;
    // Aligns from the end: it copies bytes downward until d + i is on a 4-byte boundary, then
    // moves whole words downward.
    for (; i > 0 && (reinterpret_cast<std::uintptr_t>(d + i) % kWord) != 0; --i) d[i - 1] = s[i - 1];
    for (; i >= kWord; i -= kWord) {
        uint32_t w;
        std::memcpy(&w, s + i - kWord, kWord);
        std::memcpy(d + i - kWord, &w, kWord);
    }
    // Copies the leading bytes that are left, fewer than four.
    for (; i > 0; --i) d[i - 1] = s[i - 1];
}
}  // namespace

void* MemMove(void* dst, const void* src, std::size_t n) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    // Equal pointers or no bytes need no copying.
    if (d == s || n == 0) return dst;
    // Which direction is chosen decides whether source bytes get overwritten before they are read.
    // With dst below src, copying upward reads each byte ahead of the writes.
    if (d < s)
        copyForward(d, s, n);
    else
        copyBackward(d, s, n);
    return dst;
}

void MemSwap(void* a, void* b, std::size_t n) {
    auto* x = static_cast<unsigned char*>(a);
    auto* y = static_cast<unsigned char*>(b);
    // Swaps byte by byte, so any n works and no buffer is needed.
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char t = x[i];
        x[i] = y[i];
        y[i] = t;
    }
}

int16_t ReadUnaligned16(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    // High byte first, whatever the machine's order. For example, bytes 0x12 0x34 give 0x1234, and
    // 0xFF 0xFE give 0xFFFE, which is -2.
    return static_cast<int16_t>(static_cast<uint16_t>((b[0] << 8) | b[1]));
}

void WriteUnaligned16(void* p, int16_t value) {
    auto* b = static_cast<unsigned char*>(p);
    const auto v = static_cast<uint16_t>(value);
    // Writes the high byte first, mirroring ReadUnaligned16.
    b[0] = static_cast<unsigned char>(v >> 8);
    b[1] = static_cast<unsigned char>(v & 0xFF);
}

uint32_t ReadUnaligned32(const void* p) {
    uint32_t v;
    // memcpy reads the four bytes without needing p to be aligned, and keeps the machine's byte
    // order.
    std::memcpy(&v, p, sizeof v);
    return v;
}

void WriteUnaligned32(void* p, uint32_t value) { std::memcpy(p, &value, sizeof value); }

}  // namespace MemoryUtil
