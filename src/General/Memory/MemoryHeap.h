// A binned boundary-tag allocator over a region of memory supplied by the
// caller: fast lists for small blocks, an unsorted list, small and large bins
// and a top chunk, with 16-byte aligned blocks and replaceable failure handlers.
//
// Chunks keep the compact 32-bit layout (size words and list links are 32-bit
// values); the links are offsets from the start of the region, so the layout
// and the chunk sizes are the same on every machine. The region is limited to
// 256 MiB (the size field holds 28 bits).
#pragma once
#include <cstddef>
#include <cstdint>

#include "General/Debug/Assert.h"

constexpr std::size_t MALLOC_ALIGN_SIZE = 16;

inline bool gIsPowerOf2(std::size_t value) { return value != 0 && (value & (value - 1)) == 0; }

inline bool gIsAligned(const void* p, std::size_t alignment) {
    QZK_ASSERT(gIsPowerOf2(alignment));
    return (reinterpret_cast<std::uintptr_t>(p) & (alignment - 1)) == 0;
}

inline int gBounds(int value, int min, int max) {
    QZK_ASSERT_MSG((value >= min) && (value < max), "(value>=min)&&(value<max)");
    return value;
}

// Twelve counters describing the heap; the first three are always 0.
struct HeapInfo {
    int32_t reserved0;
    int32_t reserved1;
    int32_t reserved2;
    int32_t fastChunkCount;
    int32_t fastChunkSize;
    int32_t binChunkCount;
    int32_t binChunkSize;
    int32_t topSize;
    int32_t largestFree;
    int32_t totalFree;
    int32_t regionSize;
    int32_t usedSize;
};

// Called with the requested size and alignment; answers whether to retry.
typedef bool (*MemHandlerFunc)(std::size_t size, std::size_t alignment);

class MemoryHeap {
public:
    MemoryHeap() = default;

    void Initialize(void* begin, void* end);

    void* MemAlloc(std::size_t n, const char* name = "Unknown", const char* file = "Unknown", int line = 0);
    void MemFree(void* p);
    // Keeps the old block untouched and returns null when the new size cannot be had.
    void* MemRealloc(void* p, std::size_t n);
    void* MemAlign(std::size_t n, std::size_t alignment);
    void MemAllocConsolidate();
    HeapInfo GetHeapInfo();
    void MemFreeAll();
    // True with the usable size when the block of p is in use.
    bool MemBlockSize(const void* p, std::size_t& size) const;

    // Install fn (null installs the default) and return the previous handler.
    MemHandlerFunc SetOutOfMemoryHandler(MemHandlerFunc fn);
    MemHandlerFunc SetMemAllocFailedHandler(MemHandlerFunc fn);

    static bool DefaultOutOfMemoryHandler(std::size_t size, std::size_t alignment);
    static bool DefaultAllocFailedHandler(std::size_t size, std::size_t alignment);

    MemoryHeap(const MemoryHeap&) = delete;
    MemoryHeap& operator=(const MemoryHeap&) = delete;

private:
    // A chunk offset from the aligned region start (always 8 modulo 16), or
    // a bin reference (odd: 2 x bin + 1); 0 ends a fast list.
    typedef uint32_t Ref;
    struct MemBin {
        Ref fd;
        Ref bk;
    };
    static constexpr int kFastBinCount = 11;
    static constexpr int kBinCount = 128;  // bins 1 to 127 are used

    uint32_t word(Ref c, unsigned offset) const;
    void setWord(Ref c, unsigned offset, uint32_t value);
    uint32_t chunkSize(Ref c) const;
    bool prevInUse(Ref c) const;
    bool inUseAt(Ref c, uint32_t offset) const;
    void setInUseAt(Ref c, uint32_t offset);
    void clearInUseAt(Ref c, uint32_t offset);
    void setHead(Ref c, uint32_t value);
    void setHeadSize(Ref c, uint32_t size);
    void setFoot(Ref c, uint32_t size);
    Ref fd(Ref r) const;
    Ref bk(Ref r) const;
    void setFd(Ref r, Ref value);
    void setBk(Ref r, Ref value);
    static Ref binRef(int index);
    void markBin(int index);
    void unmarkBin(int index);
    void* chunkToMem(Ref c) const;
    Ref memToChunk(const void* mem) const;
    bool ownsMem(const void* mem) const;

    bool requestToSize(std::size_t n, uint32_t& nb) const;
    Ref allocChunk(uint32_t nb);
    Ref takeFromLargeBin(int index, uint32_t nb);
    Ref takeFromBinMap(int index, uint32_t nb);
    Ref splitOrTake(Ref c, uint32_t size, uint32_t nb, bool keepRemainder);
    void placeInBin(Ref c, uint32_t size);
    void insertUnsorted(Ref c);
    void unlinkChunk(Ref c);
    uint32_t mergeFree(Ref c, uint32_t size);
    void consolidate();
    void* allocFailed(std::size_t n, std::size_t alignment);

    void* regionBegin = nullptr;
    void* regionEnd = nullptr;
    unsigned char* base = nullptr;  // the region start rounded up to 16; null before Initialize
    uint32_t limit = 0;             // bytes from base to the fence
    Ref fastBins[kFastBinCount] = {};
    bool haveFastChunks = false;
    Ref top = 0;
    Ref lastRemainder = 0;
    MemBin bins[kBinCount] = {};
    uint32_t binMap[4] = {};
    MemHandlerFunc outOfMemoryHandler = nullptr;
    MemHandlerFunc allocFailedHandler = nullptr;
    int retrying = 0;
};

// The process-wide heap. Nothing initialises it: whoever wants to use it
// calls Initialize with a region first.
extern MemoryHeap gMainMemoryHeap;
