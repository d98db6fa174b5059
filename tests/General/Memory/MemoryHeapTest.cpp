// Tests of the binned heap: chunk sizes, alignment, fast-list and bin reuse,
// coalescing, resizing, aligned blocks, failure handling and a seeded sweep
// against a shadow model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "General/Memory/MemoryHeap.h"

namespace {

std::uintptr_t addr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Chunk size for a request, from the rule: the request plus a 4-byte header,
// rounded up to 16.
std::size_t chunkFor(std::size_t n) { return ((n + 4) + 15) / 16 * 16; }

int gFailedCalls = 0;
int gOutOfMemoryCalls = 0;
std::size_t gLastSize = 0, gLastAlignment = 0;
bool countFailed(std::size_t size, std::size_t alignment) {
    ++gFailedCalls;
    gLastSize = size;
    gLastAlignment = alignment;
    return false;
}
bool countOutOfMemory(std::size_t size, std::size_t alignment) {
    ++gOutOfMemoryCalls;
    return false;
}

class HeapTest : public ::testing::Test {
protected:
    static constexpr std::size_t kRegion = 1 << 20;  // the size the visibility scene uses
    void SetUp() override {
        storage.reset(new unsigned char[kRegion + 64]);
        begin = storage.get() + 3;  // deliberately unaligned
        end = begin + kRegion;
        heap.Initialize(begin, end);
        heap.SetMemAllocFailedHandler(countFailed);
        heap.SetOutOfMemoryHandler(countOutOfMemory);
        gFailedCalls = gOutOfMemoryCalls = 0;
        initial = heap.GetHeapInfo();
    }
    std::unique_ptr<unsigned char[]> storage;
    unsigned char* begin = nullptr;
    unsigned char* end = nullptr;
    MemoryHeap heap;
    HeapInfo initial{};
};

TEST_F(HeapTest, FreshHeapIsOneTopChunk) {
    EXPECT_EQ(initial.regionSize, static_cast<int32_t>(kRegion));
    EXPECT_EQ(initial.topSize, initial.totalFree);
    EXPECT_EQ(initial.largestFree, initial.topSize);
    EXPECT_EQ(initial.binChunkCount, 0);
    EXPECT_EQ(initial.fastChunkCount, 0);
    EXPECT_EQ(initial.reserved0 | initial.reserved1 | initial.reserved2, 0);
    // Alignment slack, the 8 bytes in front of the first chunk and the fence.
    EXPECT_LE(initial.usedSize, 15 + 8 + 16 + 16);
    EXPECT_EQ(initial.usedSize, initial.regionSize - initial.totalFree);
}

TEST(Heap, NeverInitialisedReportsZeros) {
    MemoryHeap heap;
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.regionSize, 0);
    EXPECT_EQ(info.totalFree, 0);
    EXPECT_EQ(info.topSize, 0);
}

TEST_F(HeapTest, ChunkSizesFollowTheRequestRule) {
    for (std::size_t n : {0u, 1u, 12u, 13u, 20u, 28u, 29u, 76u, 77u, 492u, 493u, 508u, 509u, 1000u, 70000u}) {
        void* a = heap.MemAlloc(n);
        void* b = heap.MemAlloc(1);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(gIsAligned(a, MALLOC_ALIGN_SIZE));
        EXPECT_EQ(addr(b) - addr(a), chunkFor(n)) << n;  // both cut from top, adjacent
        std::size_t usable = 0;
        ASSERT_TRUE(heap.MemBlockSize(a, usable));
        EXPECT_EQ(usable, chunkFor(n) - 4) << n;
        EXPECT_GE(usable, n);
    }
    std::size_t usable = 0;
    void* p20 = heap.MemAlloc(20);
    ASSERT_TRUE(heap.MemBlockSize(p20, usable));
    EXPECT_EQ(usable, 28u);
    EXPECT_EQ(gFailedCalls + gOutOfMemoryCalls, 0);
}

TEST_F(HeapTest, FastListsServeUpTo76BytesLastFreedFirst) {
    void* a = heap.MemAlloc(76);
    void* b = heap.MemAlloc(76);
    void* guard = heap.MemAlloc(16);
    heap.MemFree(a);
    heap.MemFree(b);
    HeapInfo info = heap.GetHeapInfo();  // consolidates: both merge into one free chunk
    EXPECT_EQ(info.fastChunkCount, 0);
    EXPECT_EQ(info.binChunkCount, 1);
    EXPECT_EQ(info.binChunkSize, 160);

    void* c = heap.MemAlloc(76);
    void* d = heap.MemAlloc(76);
    heap.MemFree(c);
    heap.MemFree(d);
    EXPECT_EQ(heap.MemAlloc(70), d);  // same 80-byte list, last freed first
    EXPECT_EQ(heap.MemAlloc(76), c);
    // Chunks in a fast list stay marked in use.
    heap.MemFree(c);
    std::size_t usable = 0;
    EXPECT_TRUE(heap.MemBlockSize(c, usable));
    (void)guard;
}

// 76 bytes (chunk 80) is the largest request kept in a fast list, where a
// freed chunk stays marked in use; 77 bytes (chunk 96) is freed for real.
TEST_F(HeapTest, FastListLimitIs76Bytes) {
    void* fast = heap.MemAlloc(76);
    void* guard1 = heap.MemAlloc(16);
    void* slow = heap.MemAlloc(77);
    void* guard2 = heap.MemAlloc(16);
    heap.MemFree(fast);
    heap.MemFree(slow);
    std::size_t usable = 0;
    EXPECT_TRUE(heap.MemBlockSize(fast, usable));
    EXPECT_FALSE(heap.MemBlockSize(slow, usable));
    (void)guard1;
    (void)guard2;
}

// Freeing a chunk that merges to more than 65535 bytes empties the fast lists;
// smaller frees leave them alone, and MemAllocConsolidate empties them on demand.
TEST_F(HeapTest, BigFreesAndMemAllocConsolidateEmptyTheFastLists) {
    void* fast = heap.MemAlloc(40);
    void* guard1 = heap.MemAlloc(16);
    void* mid = heap.MemAlloc(1000);
    void* guard2 = heap.MemAlloc(16);
    void* big = heap.MemAlloc(65536);
    void* guard3 = heap.MemAlloc(16);
    std::size_t usable = 0;
    heap.MemFree(fast);
    heap.MemFree(mid);  // merges to 1008 bytes only
    EXPECT_TRUE(heap.MemBlockSize(fast, usable));
    heap.MemFree(big);  // 65552 bytes
    EXPECT_FALSE(heap.MemBlockSize(fast, usable));

    void* fast2 = heap.MemAlloc(60);
    ASSERT_NE(fast2, nullptr);
    heap.MemFree(fast2);
    EXPECT_TRUE(heap.MemBlockSize(fast2, usable));
    heap.MemAllocConsolidate();
    EXPECT_FALSE(heap.MemBlockSize(fast2, usable));
    (void)guard1;
    (void)guard2;
    (void)guard3;
}

// A large request (from 508 bytes, chunk 512) first consolidates the fast
// lists; a small one (up to 492 bytes, chunk 496) served from top does not.
TEST_F(HeapTest, LargeRequestsConsolidateTheFastLists) {
    void* fast = heap.MemAlloc(40);
    void* guard = heap.MemAlloc(16);
    heap.MemFree(fast);
    std::size_t usable = 0;
    EXPECT_TRUE(heap.MemBlockSize(fast, usable));  // parked in its fast list
    ASSERT_NE(heap.MemAlloc(492), nullptr);
    EXPECT_TRUE(heap.MemBlockSize(fast, usable));
    ASSERT_NE(heap.MemAlloc(508), nullptr);
    EXPECT_FALSE(heap.MemBlockSize(fast, usable));  // now a free chunk in the bins
    (void)guard;
}

TEST_F(HeapTest, SmallAndLargeBinBoundary) {
    // 492 bytes (chunk 496) is the largest small request; 508 (chunk 512) a large one.
    for (std::size_t n : {492u, 508u, 4000u}) {
        void* a = heap.MemAlloc(n);
        void* guard = heap.MemAlloc(16);
        heap.MemFree(a);
        void* other = heap.MemAlloc(200);  // sorts the freed chunk into its bin, then splits it
        EXPECT_EQ(other, a) << n;
        heap.MemFree(other);
        void* again = heap.MemAlloc(n);
        EXPECT_EQ(again, a) << n;  // the pieces merged back and fit exactly
        heap.MemFree(again);
        heap.MemFree(guard);
    }
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.totalFree, initial.totalFree);
    EXPECT_EQ(info.topSize, initial.topSize);
}

TEST_F(HeapTest, FreedNeighboursCoalesce) {
    void* a = heap.MemAlloc(200);
    void* b = heap.MemAlloc(200);
    void* c = heap.MemAlloc(200);
    void* guard = heap.MemAlloc(200);
    heap.MemFree(a);
    heap.MemFree(c);
    HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.binChunkCount, 2);
    heap.MemFree(b);  // joins both neighbours
    info = heap.GetHeapInfo();
    EXPECT_EQ(info.binChunkCount, 1);
    EXPECT_EQ(info.binChunkSize, static_cast<int32_t>(3 * chunkFor(200)));
    // The whole span serves one request at the first address.
    EXPECT_EQ(heap.MemAlloc(3 * chunkFor(200) - 4), a);
    heap.MemFree(a);
    heap.MemFree(guard);  // borders top: everything returns to top
    info = heap.GetHeapInfo();
    EXPECT_EQ(info.binChunkCount, 0);
    EXPECT_EQ(info.topSize, initial.topSize);
}

TEST_F(HeapTest, ExhaustionCallsBothHandlersAndReturnsNull) {
    void* big = heap.MemAlloc(static_cast<std::size_t>(initial.topSize) - 64);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(heap.MemAlloc(100), nullptr);
    EXPECT_EQ(gFailedCalls, 1);
    EXPECT_EQ(gOutOfMemoryCalls, 1);
    EXPECT_EQ(gLastSize, 100u);
    EXPECT_EQ(gLastAlignment, 1u);
    heap.MemFree(big);
    EXPECT_NE(heap.MemAlloc(100), nullptr);
}

// Sizes near 2^32 (and beyond) must not wrap into a tiny chunk.
TEST_F(HeapTest, RequestsLargerThanTheRegionFail) {
    for (std::size_t n : {std::size_t(0xFFFFFFFFu), std::size_t(0xFFFFFFF0u), std::size_t(0xFFFFFFFDu),
                          std::size_t(kRegion) + 1, SIZE_MAX, SIZE_MAX - 3}) {
        gFailedCalls = gOutOfMemoryCalls = 0;
        EXPECT_EQ(heap.MemAlloc(n), nullptr) << n;
        EXPECT_EQ(gFailedCalls, 1);
        EXPECT_EQ(gOutOfMemoryCalls, 1);
        EXPECT_EQ(heap.MemAlign(n, 64), nullptr) << n;
    }
    EXPECT_EQ(heap.GetHeapInfo().totalFree, initial.totalFree);
}

void* gHeld = nullptr;
MemoryHeap* gHeap = nullptr;
bool releaseAndRetry(std::size_t, std::size_t) {
    gHeap->MemFree(gHeld);
    gHeld = nullptr;
    return true;
}

TEST_F(HeapTest, FailedHandlerMayReleaseMemoryAndRetry) {
    gHeap = &heap;
    gHeld = heap.MemAlloc(static_cast<std::size_t>(initial.topSize) - 64);
    heap.SetMemAllocFailedHandler(releaseAndRetry);
    void* p = heap.MemAlloc(1000);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(gHeld, nullptr);
    EXPECT_EQ(gOutOfMemoryCalls, 0);
    EXPECT_EQ(heap.SetMemAllocFailedHandler(nullptr), &releaseAndRetry);
    EXPECT_EQ(heap.SetOutOfMemoryHandler(nullptr), &countOutOfMemory);
    EXPECT_EQ(heap.SetOutOfMemoryHandler(nullptr), &MemoryHeap::DefaultOutOfMemoryHandler);
}

TEST_F(HeapTest, ReallocGrowsInPlaceIntoTopOrAFreeNeighbour) {
    auto* p = static_cast<unsigned char*>(heap.MemAlloc(100));
    for (int i = 0; i < 100; ++i) p[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(heap.MemRealloc(p, 3000), p);  // borders top
    std::size_t usable = 0;
    ASSERT_TRUE(heap.MemBlockSize(p, usable));
    EXPECT_EQ(usable, chunkFor(3000) - 4);

    void* next = heap.MemAlloc(600);
    void* guard = heap.MemAlloc(16);
    heap.MemFree(next);
    EXPECT_EQ(heap.MemRealloc(p, 3400), p);  // absorbs the freed neighbour
    for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], i);

    // Shrinking splits the tail off.
    EXPECT_EQ(heap.MemRealloc(p, 50), p);
    ASSERT_TRUE(heap.MemBlockSize(p, usable));
    EXPECT_EQ(usable, chunkFor(50) - 4);
    (void)guard;
}

TEST_F(HeapTest, ReallocMovesAndCopiesWhenBlocked) {
    auto* p = static_cast<unsigned char*>(heap.MemAlloc(100));
    void* guard = heap.MemAlloc(16);
    for (int i = 0; i < 100; ++i) p[i] = static_cast<unsigned char>(200 - i);
    auto* q = static_cast<unsigned char*>(heap.MemRealloc(p, 1000));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(q[i], 200 - i);
    void* fresh = heap.MemRealloc(nullptr, 40);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(heap.MemRealloc(fresh, 0), nullptr);
    (void)guard;
}

// A resize that cannot be served leaves the old block in use and unchanged.
TEST_F(HeapTest, FailedReallocKeepsTheOldBlock) {
    auto* p = static_cast<unsigned char*>(heap.MemAlloc(64));
    void* guard = heap.MemAlloc(16);
    std::memset(p, 0x77, 64);
    for (std::size_t n : {std::size_t(kRegion / 2 + kRegion / 4), std::size_t(kRegion) * 4, SIZE_MAX}) {
        // Fill the heap so that the larger block cannot be found anywhere.
        gFailedCalls = gOutOfMemoryCalls = 0;
        EXPECT_EQ(heap.MemRealloc(p, n + static_cast<std::size_t>(initial.topSize)), nullptr);
        EXPECT_GE(gOutOfMemoryCalls, 1);
        std::size_t usable = 0;
        ASSERT_TRUE(heap.MemBlockSize(p, usable));
        for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0x77);
    }
    void* filler = heap.MemAlloc(static_cast<std::size_t>(heap.GetHeapInfo().topSize) - 200);
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(heap.MemRealloc(p, 5000), nullptr);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0x77);
    std::size_t usable = 0;
    EXPECT_TRUE(heap.MemBlockSize(p, usable));
    (void)guard;
}

TEST_F(HeapTest, AlignedBlocks) {
    for (std::size_t alignment : {1u, 16u, 32u, 64u, 128u, 256u, 4096u}) {
        for (std::size_t n : {1u, 100u, 700u}) {
            void* pad = heap.MemAlloc(8);  // shifts the next address around
            void* p = heap.MemAlign(n, alignment);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(addr(p) % std::max<std::size_t>(alignment, 16), 0u) << n << " " << alignment;
            std::size_t usable = 0;
            ASSERT_TRUE(heap.MemBlockSize(p, usable));
            EXPECT_GE(usable, n);
            std::memset(p, 0xEE, n);
            heap.MemFree(p);
            heap.MemFree(pad);
        }
    }
    void* p = heap.MemAlign(100, 64);
    EXPECT_EQ(addr(p) % 64, 0u);
    heap.MemFree(p);
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.totalFree, initial.totalFree);
    EXPECT_EQ(info.topSize, initial.topSize);  // the lead and tail pieces merged back
}

TEST_F(HeapTest, FreeAllRestoresTheInitialState) {
    for (int i = 0; i < 100; ++i) heap.MemAlloc(static_cast<std::size_t>(i * 37));
    heap.MemFreeAll();
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.totalFree, initial.totalFree);
    EXPECT_EQ(info.topSize, initial.topSize);
    EXPECT_EQ(heap.SetOutOfMemoryHandler(nullptr), &MemoryHeap::DefaultOutOfMemoryHandler);
}

// Random allocations, frees and resizes against a shadow model: every block
// keeps its own bytes, no two blocks overlap, and freeing everything gives
// the whole region back as one top chunk.
TEST_F(HeapTest, SeededSweepAgainstAShadowModel) {
    struct Block {
        std::size_t size;
        unsigned char fill;
    };
    std::map<unsigned char*, Block> live;
    std::mt19937 rng(20261212);
    int fullCount = 0, movedCount = 0, inPlaceCount = 0;
    auto check = [&](unsigned char* p, const Block& b) {
        for (std::size_t i = 0; i < b.size; ++i)
            if (p[i] != b.fill) return false;
        return true;
    };
    auto pickSize = [&]() -> std::size_t {
        switch (rng() % 4) {
            case 0: return rng() % 77;       // fast lists
            case 1: return rng() % 500;      // small bins
            case 2: return rng() % 5000;     // large bins
            default: return rng() % 70000;   // past the consolidation threshold
        }
    };
    for (int step = 0; step < 6000; ++step) {
        const unsigned op = rng() % 10;
        if (op < 5 || live.empty()) {
            const std::size_t n = pickSize();
            auto* p = static_cast<unsigned char*>(op == 0 ? heap.MemAlign(n, 64u << (rng() % 4)) : heap.MemAlloc(n));
            if (p == nullptr) {  // full: the handlers were told
                ++fullCount;
                continue;
            }
            ASSERT_TRUE(gIsAligned(p, MALLOC_ALIGN_SIZE));
            const auto fill = static_cast<unsigned char>(rng());
            std::memset(p, fill, n);
            live[p] = {n, fill};
        } else {
            auto it = live.begin();
            std::advance(it, static_cast<long>(rng() % live.size()));
            ASSERT_TRUE(check(it->first, it->second)) << "step " << step;
            if (op < 8) {
                heap.MemFree(it->first);
                live.erase(it);
            } else {
                const std::size_t n = pickSize();
                const Block old = it->second;
                auto* q = static_cast<unsigned char*>(heap.MemRealloc(it->first, n));
                if (n == 0) {
                    EXPECT_EQ(q, nullptr);
                    live.erase(it);
                    continue;
                }
                if (q == nullptr) continue;  // the old block stays
                ++(q == it->first ? inPlaceCount : movedCount);
                for (std::size_t i = 0; i < std::min(n, old.size); ++i) ASSERT_EQ(q[i], old.fill);
                live.erase(it);
                std::memset(q, old.fill, n);
                live[q] = {n, old.fill};
            }
        }
        if (step % 500 == 0) {
            // No two live blocks overlap, and each lies inside the region.
            unsigned char* prevEnd = begin;
            for (auto& [p, b] : live) {
                ASSERT_GE(p, prevEnd);
                ASSERT_LE(p + b.size, end);
                prevEnd = p + b.size;
                ASSERT_TRUE(check(p, b));
            }
            const HeapInfo info = heap.GetHeapInfo();
            ASSERT_EQ(info.usedSize, info.regionSize - info.totalFree);
            ASSERT_LE(info.largestFree, info.totalFree);
        }
    }
    // The sweep reached a full heap and resized both in place and by moving.
    EXPECT_GT(fullCount, 0);
    EXPECT_GT(inPlaceCount, 0);
    EXPECT_GT(movedCount, 0);
    for (auto& [p, b] : live) {
        ASSERT_TRUE(check(p, b));
        heap.MemFree(p);
    }
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.totalFree, initial.totalFree);
    EXPECT_EQ(info.topSize, initial.topSize);
    EXPECT_EQ(info.binChunkCount, 0);
}

TEST(HeapHelpers, AlignmentAndBounds) {
    alignas(64) unsigned char buf[128] = {};
    EXPECT_TRUE(gIsAligned(buf, 64));
    EXPECT_FALSE(gIsAligned(buf + 16, 64));
    EXPECT_TRUE(gIsPowerOf2(1));
    EXPECT_FALSE(gIsPowerOf2(0));
    EXPECT_FALSE(gIsPowerOf2(48));
    EXPECT_EQ(gBounds(3, 0, 4), 3);
}

// Consecutive small requests are cut one after another from the remainder
// of the last split, not from top.
TEST_F(HeapTest, SmallRequestsContinueFromTheLastRemainder) {
    auto* big = static_cast<unsigned char*>(heap.MemAlloc(1000));
    void* guard = heap.MemAlloc(16);
    heap.MemFree(big);
    unsigned char* expect = big;
    for (std::size_t n : {100u, 200u, 36u, 300u}) {
        auto* p = static_cast<unsigned char*>(heap.MemAlloc(n));
        EXPECT_EQ(p, expect) << n;
        expect += chunkFor(n);
    }
    // What is left of the 1008-byte chunk (1008 - 112 - 208 - 48 - 304 = 336)
    // is the only free chunk apart from top.
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.binChunkCount, 1);
    EXPECT_EQ(info.binChunkSize, static_cast<int32_t>(chunkFor(1000) - chunkFor(100) - chunkFor(200) -
                                                      chunkFor(36) - chunkFor(300)));
    (void)guard;
}

// Large bins hold ranges of sizes: a large request takes the smallest chunk
// of its own bin that fits (not the first or largest one); without one it
// takes the smallest chunk of the next bin that holds any.
TEST_F(HeapTest, LargeRequestsTakeTheBestFitOfTheirBin) {
    // Chunks of 3072, 3200 and 3520 bytes all fall in one bin (s / 512 = 6);
    // 1040 and 2048 bytes fall in two bins of their own.
    const std::size_t sizes[] = {3520, 3072, 3200, 1040, 2048};
    void* blocks[5];
    std::vector<void*> guards;
    for (int i = 0; i < 5; ++i) {
        blocks[i] = heap.MemAlloc(sizes[i] - 4);
        guards.push_back(heap.MemAlloc(16));
    }
    for (void* b : blocks) heap.MemFree(b);
    ASSERT_NE(heap.MemAlloc(20000), nullptr);  // served by top; sorts the freed chunks into their bins

    EXPECT_EQ(heap.MemAlloc(3084), blocks[2]);  // chunk 3088: the 3200-byte chunk is the best fit
    EXPECT_EQ(heap.MemAlloc(3068), blocks[1]);  // chunk 3072: exact
    EXPECT_EQ(heap.MemAlloc(596), blocks[3]);   // chunk 608: its bin is empty, the next is the 1040 one
    const HeapInfo info = heap.GetHeapInfo();
    // Left: the 3520 and 2048 chunks, the 112-byte tail of the 3200 one and
    // the 432-byte tail of the 1040 one.
    EXPECT_EQ(info.binChunkCount, 4);
    EXPECT_EQ(info.binChunkSize, 3520 + 2048 + (3200 - 3088) + (1040 - 608));
}

TEST_F(HeapTest, HeapInfoFindsTheLargestFreeChunk) {
    void* a = heap.MemAlloc(5000);
    void* b = heap.MemAlloc(100);
    void* rest = heap.MemAlloc(static_cast<std::size_t>(heap.GetHeapInfo().topSize) - 1000);
    ASSERT_NE(rest, nullptr);
    heap.MemFree(a);
    const HeapInfo info = heap.GetHeapInfo();
    EXPECT_EQ(info.largestFree, static_cast<int32_t>(chunkFor(5000)));
    EXPECT_LT(info.topSize, info.largestFree);
    EXPECT_EQ(info.totalFree, info.binChunkSize + info.topSize);
    EXPECT_EQ(info.usedSize, info.regionSize - info.totalFree);
    (void)b;
}

// --- invariant failures: each stops the program with its assertion text ------------

TEST(HeapDeathTest, RegionTooSmallIsAnAssertion) {
    // The first chunk needs endAligned (end rounded down to 16, minus 16) to
    // lie at least 24 bytes past the aligned start: 48 bytes are the least.
    alignas(16) unsigned char buf[48];
    MemoryHeap heap;
    for (std::size_t size : {0u, 16u, 32u, 47u})
        EXPECT_DEATH(heap.Initialize(buf, buf + size), "\\(begin_addr\\+16\\)<=end_addr") << size;
    EXPECT_DEATH(heap.Initialize(buf + 1, buf + 48), "begin_addr");  // start rounds up to 16
    heap.Initialize(buf, buf + sizeof buf);
    EXPECT_EQ(heap.GetHeapInfo().regionSize, 48);
}

TEST(HeapDeathTest, UseBeforeInitializeIsAnAssertion) {
    MemoryHeap heap;
    EXPECT_DEATH(heap.MemAlloc(16), "never initialised");
    int local = 0;
    EXPECT_DEATH(heap.MemFree(&local), "block of another heap");
    heap.MemFree(nullptr);  // null is ignored
}

// The default handlers print their message on standard output and stop at the
// assertion "false"; standard output is joined to the error stream here so that
// the death test sees both.
TEST_F(HeapTest, DefaultHandlersPrintAndStop) {
    heap.SetMemAllocFailedHandler(nullptr);
    EXPECT_DEATH(
        {
            dup2(2, 1);
            heap.MemAlloc(2000000);
        },
        "Malloc Failed 2000000with 1 alignment\n.*: Assertion `false' failed");
    heap.SetMemAllocFailedHandler(countFailed);
    heap.SetOutOfMemoryHandler(nullptr);
    EXPECT_DEATH(
        {
            dup2(2, 1);
            heap.MemAlloc(2000000);
        },
        "Malloc Out Of Memory 2000000with 1 alignment\n.*: Assertion `false' failed");
}

TEST_F(HeapTest, ForeignOrMisalignedBlocksAreAssertions) {
    alignas(16) unsigned char outside[64];
    EXPECT_DEATH(heap.MemFree(outside + 16), "block of another heap");
    auto* p = static_cast<unsigned char*>(heap.MemAlloc(40));
    EXPECT_DEATH(heap.MemRealloc(p + 4, 10), "gIsAligned\\(inMemBlock, MALLOC_ALIGN_SIZE\\)");
    EXPECT_DEATH(heap.MemRealloc(outside + 16, 10), "block of another heap");
    heap.MemFree(p);
}

TEST_F(HeapTest, ReallocOfNullToZeroAndBadAlignmentsAreAssertions) {
    EXPECT_DEATH(heap.MemRealloc(nullptr, 0), "inLength > 0");
    for (std::size_t alignment : {3u, 48u, 100u})
        EXPECT_DEATH(heap.MemAlign(64, alignment), "\\(inAlignment & \\(inAlignment - 1\\)\\) == 0") << alignment;
}

TEST(HeapHelpersDeathTest, AlignmentMustBeAPowerOfTwoAndBoundsHold) {
    alignas(64) unsigned char buf[64];
    EXPECT_DEATH(gIsAligned(buf, 48), "gIsPowerOf2\\(alignment\\)");
    EXPECT_DEATH(gIsAligned(buf, 0), "gIsPowerOf2\\(alignment\\)");
    EXPECT_DEATH(gBounds(4, 0, 4), "\\(value>=min\\)&&\\(value<max\\)");
    EXPECT_DEATH(gBounds(-1, 0, 4), "\\(value>=min\\)&&\\(value<max\\)");
    EXPECT_EQ(gBounds(0, 0, 4), 0);
}

}  // namespace
