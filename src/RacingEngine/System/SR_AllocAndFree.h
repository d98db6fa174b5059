// The racing engine's allocation functions: thin wrappers around array new
// and delete that answer null instead of throwing, and the aligned request
// to the process-wide heap.
#pragma once
#include <cstddef>

enum EMemDebugLevel {
    kMemDebugLevelNone = 0,
};

// n bytes, or null when n is 0 or the memory cannot be had.
void* _gMemAlloc(std::size_t n);
// Releases a block of _gMemAlloc; null is allowed.
void gMemFree(void* p);
// A new block of newLength bytes holding the first min(oldLength, newLength)
// bytes of p; p is released. When the new block cannot be had, p is kept
// untouched and null is returned.
void* gMemRealloc(void* p, std::size_t oldLength, std::size_t newLength);
// As gMemRealloc, except that a null p gives a fresh block and a newLength of 0
// releases p and answers null.
void* gMemFlexRealloc(void* p, std::size_t oldLength, std::size_t newLength);

// n bytes aligned to alignment (a power of two) from the process-wide heap
// gMainMemoryHeap, which must have been initialised with a region.
void* gMemAlignedAlloc(std::size_t n, std::size_t alignment);

void gMemSetDebugLevel(EMemDebugLevel level);
int gMemGetDebugLevel();
