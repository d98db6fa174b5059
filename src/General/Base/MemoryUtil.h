// Byte-level memory helpers: copy, fill, compare, overlapping move, swap and
// unaligned 16/32-bit access.
#pragma once
#include <cstddef>
#include <cstdint>

namespace MemoryUtil {

void* MemCpy(void* dst, const void* src, std::size_t n);
void* MemSet(void* dst, int value, std::size_t n);
int MemCmp(const void* a, const void* b, std::size_t n);
// Copies n bytes between possibly overlapping buffers; returns dst.
void* MemMove(void* dst, const void* src, std::size_t n);
// Exchanges n bytes between two buffers that do not overlap.
void MemSwap(void* a, void* b, std::size_t n);

// Two bytes at p, high byte first, as a signed value.
int16_t ReadUnaligned16(const void* p);
void WriteUnaligned16(void* p, int16_t value);
// Four bytes at p in the machine's byte order.
uint32_t ReadUnaligned32(const void* p);
void WriteUnaligned32(void* p, uint32_t value);

}  // namespace MemoryUtil
