// Tests of the racing engine's allocation functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "General/Memory/MemoryHeap.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "tests/Support/Sanitizer.h"

// Let an impossible allocation answer null here, as the C library does,
// instead of being reported as an error.
extern "C" const char* qzk_test_asan_options() { return "allocator_may_return_null=1"; }

namespace {

TEST(AllocAndFree, ZeroBytesGiveNull) {
    EXPECT_EQ(_gMemAlloc(0), nullptr);
    gMemFree(nullptr);
    void* p = _gMemAlloc(12);
    ASSERT_NE(p, nullptr);
    std::memset(p, 1, 12);
    gMemFree(p);
    EXPECT_EQ(gMemGetDebugLevel(), 0);
    gMemSetDebugLevel(kMemDebugLevelNone);
}

TEST(AllocAndFree, ReallocCopiesTheSmallerLength) {
    struct Case {
        std::size_t oldLength, newLength;
    };
    for (const Case& c : {Case{10, 4}, Case{4, 10}, Case{8, 8}}) {
        auto* p = static_cast<unsigned char*>(_gMemAlloc(c.oldLength));
        for (std::size_t i = 0; i < c.oldLength; ++i) p[i] = static_cast<unsigned char>(i + 1);
        auto* q = static_cast<unsigned char*>(gMemRealloc(p, c.oldLength, c.newLength));
        ASSERT_NE(q, nullptr);
        const std::size_t kept = c.oldLength < c.newLength ? c.oldLength : c.newLength;
        for (std::size_t i = 0; i < kept; ++i) EXPECT_EQ(q[i], i + 1);
        std::memset(q, 0, c.newLength);  // the whole new length is usable
        gMemFree(q);
    }
    void* p = _gMemAlloc(8);
    EXPECT_EQ(gMemRealloc(p, 8, 0), nullptr);  // released, nothing new
}

TEST(AllocAndFree, FlexReallocFromNullAndToZero) {
    void* fresh = gMemFlexRealloc(nullptr, 0, 8);
    ASSERT_NE(fresh, nullptr);
    std::memset(fresh, 3, 8);
    EXPECT_EQ(gMemFlexRealloc(nullptr, 0, 0), nullptr);
    auto* grown = static_cast<unsigned char*>(gMemFlexRealloc(fresh, 8, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[7], 3);
    EXPECT_EQ(gMemFlexRealloc(grown, 16, 0), nullptr);
}

// A resize that cannot be had keeps the old block and its bytes.
TEST(AllocAndFree, FailedReallocKeepsTheOldBlock) {
    EXPECT_EQ(_gMemAlloc(SIZE_MAX), nullptr);
    auto* p = static_cast<unsigned char*>(_gMemAlloc(8));
    std::memset(p, 0x42, 8);
    EXPECT_EQ(gMemRealloc(p, 8, SIZE_MAX), nullptr);
    EXPECT_EQ(gMemFlexRealloc(p, 8, SIZE_MAX), nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], 0x42);
    gMemFree(p);
}

// The aligned request goes to the process-wide heap once a test has given
// it a region: each block is aligned as asked, lies inside the region and is
// counted as used by the heap until it is freed there.
TEST(AllocAndFree, AlignedAllocationComesFromTheMainHeap) {
    alignas(16) static unsigned char region[64 * 1024];
    gMainMemoryHeap.Initialize(region, region + sizeof region);
    const int32_t usedBefore = gMainMemoryHeap.GetHeapInfo().usedSize;
    struct Case {
        std::size_t n, alignment;
    };
    for (const Case& c : {Case{100, 64}, Case{1, 32}, Case{600, 256}, Case{20, 8}, Case{40, 16}, Case{3000, 4096}}) {
        SCOPED_TRACE(testing::Message() << c.n << " aligned to " << c.alignment);
        void* p = gMemAlignedAlloc(c.n, c.alignment);
        ASSERT_NE(p, nullptr);
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        EXPECT_EQ(address % (c.alignment < 16 ? 16 : c.alignment), 0u);
        EXPECT_GE(address, reinterpret_cast<std::uintptr_t>(region));
        EXPECT_LE(address + c.n, reinterpret_cast<std::uintptr_t>(region + sizeof region));
        std::size_t usable = 0;
        EXPECT_TRUE(gMainMemoryHeap.MemBlockSize(p, usable));
        EXPECT_GE(usable, c.n);
        EXPECT_GE(gMainMemoryHeap.GetHeapInfo().usedSize, usedBefore + static_cast<int32_t>(c.n));
        std::memset(p, 0xA5, c.n);
        gMainMemoryHeap.MemFree(p);
        EXPECT_EQ(gMainMemoryHeap.GetHeapInfo().usedSize, usedBefore);
    }
}

}  // namespace
