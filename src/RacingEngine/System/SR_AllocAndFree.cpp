// The racing engine's allocation functions over array new and delete.
#include "RacingEngine/System/SR_AllocAndFree.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "General/Memory/MemoryHeap.h"

void* _gMemAlloc(std::size_t n) {
    // A zero-byte request gives null rather than a distinct block.
    if (n == 0) return nullptr;
    return new (std::nothrow) char[n];
}

void gMemFree(void* p) { delete[] static_cast<char*>(p); }

void* gMemRealloc(void* p, std::size_t oldLength, std::size_t newLength) {
    void* fresh = _gMemAlloc(newLength);
    // With newLength 0, fresh is null, so p is released below and null is returned.
    if (fresh == nullptr && newLength > 0) return nullptr;  // keep p as it is
    // Only min(oldLength, newLength) bytes are copied, so oldLength must not exceed p's real size.
    if (fresh != nullptr && p != nullptr) std::memcpy(fresh, p, std::min(oldLength, newLength));
    gMemFree(p);
    return fresh;
}

void* gMemFlexRealloc(void* p, std::size_t oldLength, std::size_t newLength) {
    // A null p takes a fresh block with nothing to copy.
    if (p == nullptr) return _gMemAlloc(newLength);
    if (newLength == 0) {
        gMemFree(p);
        return nullptr;
    }
    return gMemRealloc(p, oldLength, newLength);
}

void* gMemAlignedAlloc(std::size_t n, std::size_t alignment) { return gMainMemoryHeap.MemAlign(n, alignment); }

// The level is ignored; gMemGetDebugLevel answers 0 whatever was set.
void gMemSetDebugLevel(EMemDebugLevel) {}

int gMemGetDebugLevel() { return 0; }
