// Tests of the fixed-size block pools: hand-out order, reuse, exhaustion,
// the used list of the linked pool and the invariant checks of free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "General/Base/MemoryPoolList.h"
#include "General/Base/MemoryPoolSimple.h"

namespace {

std::uintptr_t addr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(MemoryPoolSimple, HandsOutInAddressOrderThenNullAndReusesTheFreedBlock) {
    FXMemoryPool_Simple pool(20, 2);
    void* b0 = pool.malloc();
    void* b1 = pool.malloc();
    ASSERT_NE(b0, nullptr);
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(addr(b1) - addr(b0), 20u);
    EXPECT_EQ(pool.malloc(), nullptr);
    EXPECT_EQ(pool.getUsedBlockNum(), 2u);
    pool.free(b0);
    EXPECT_EQ(pool.getUsedBlockNum(), 1u);
    EXPECT_EQ(pool.malloc(), b0);
    pool.free(nullptr);  // ignored
    EXPECT_EQ(pool.getUsedBlockNum(), 2u);
}

// Block i starts at i x blockSize of one storage area, handed out in order.
TEST(MemoryPoolSimple, FirstHandsOutEveryBlockInAddressOrder) {
    for (unsigned size : {1u, 20u, 84u}) {
        FXMemoryPool_Simple pool(size, 100);
        void* first = pool.malloc();
        for (unsigned i = 1; i < 100; ++i) EXPECT_EQ(addr(pool.malloc()) - addr(first), i * size) << size;
        EXPECT_EQ(pool.malloc(), nullptr);
        EXPECT_EQ(pool.getUsedBlockNum(), 100u);
        EXPECT_EQ(pool.getBlockSize(), size);
        EXPECT_EQ(pool.getMaxBlockNum(), 100u);
    }
}

// Whether a sweep's step takes a block: by phases of 400 steps, three
// times in four while the pool fills, once in four while it drains, so
// that each sweep runs the pool full and empty several times.
bool takesABlock(int step, std::mt19937& rng) { return (rng() % 4 == 0) == ((step / 400) % 2 == 1); }

// A seeded sweep against a model of the free stack: last freed, first out.
TEST(MemoryPoolSimple, FollowsTheFreeStackModel) {
    constexpr unsigned kBlocks = 100, kSize = 20;
    FXMemoryPool_Simple pool(kSize, kBlocks);
    std::vector<void*> handedOut;
    std::vector<void*> freeStack;  // back = next handed out once known
    std::mt19937 rng(1234);
    std::set<std::uintptr_t> everSeen;
    int refused = 0, reused = 0;
    for (int step = 0; step < 5000; ++step) {
        if (takesABlock(step, rng)) {
            void* p = pool.malloc();
            if (handedOut.size() == kBlocks) {
                EXPECT_EQ(p, nullptr);
                ++refused;
                continue;
            }
            ASSERT_NE(p, nullptr);
            if (!freeStack.empty()) {
                EXPECT_EQ(p, freeStack.back());
                freeStack.pop_back();
                ++reused;
            }
            EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), p), 0);
            handedOut.push_back(p);
            everSeen.insert(addr(p));
            std::memset(p, step & 0xFF, kSize);
        } else if (!handedOut.empty()) {
            const std::size_t i = rng() % handedOut.size();
            void* p = handedOut[i];
            handedOut.erase(handedOut.begin() + static_cast<long>(i));
            pool.free(p);
            freeStack.push_back(p);
        }
        EXPECT_EQ(pool.getUsedBlockNum(), handedOut.size());
    }
    // The full pool refused, and freed blocks came back, many times.
    EXPECT_GT(refused, 100);
    EXPECT_GT(reused, 1000);
    // Every block lies on a block boundary of one storage area.
    const std::uintptr_t first = *everSeen.begin();
    for (std::uintptr_t a : everSeen) {
        EXPECT_EQ((a - first) % kSize, 0u);
        EXPECT_LT(a - first, std::uintptr_t(kSize) * kBlocks);
    }
}

// Giving back a block when none is in use, a block of another pool or an
// address inside a block are invariant failures that stop the program.
TEST(MemoryPoolSimpleDeathTest, FreeWithoutABlockInUseIsAnAssertion) {
    FXMemoryPool_Simple pool(16, 2);
    void* b0 = pool.malloc();
    pool.free(b0);
    EXPECT_DEATH(pool.free(b0), "mUsedBlockNum > 0 && \"free without a block in use\"");
    EXPECT_EQ(pool.getUsedBlockNum(), 0u);
}

TEST(MemoryPoolSimpleDeathTest, ForeignBlockIsAnAssertion) {
    FXMemoryPool_Simple pool(16, 2);
    void* b0 = pool.malloc();
    char other[16];
    EXPECT_DEATH(pool.free(other), "ownsBlock\\(block\\) && \"block of another pool\"");
    EXPECT_DEATH(pool.free(static_cast<char*>(b0) + 1), "block of another pool");  // not a block boundary
    EXPECT_DEATH(pool.free(static_cast<char*>(b0) + 32), "block of another pool");  // past the storage
    pool.free(b0);
    EXPECT_EQ(pool.getUsedBlockNum(), 0u);
}

TEST(MemoryPoolDeathTest, ZeroSizeOrCountIsAnAssertion) {
    const std::string text = "mBlockSize && mMaxBlockNum";
    EXPECT_DEATH(FXMemoryPool_Simple(16, 0), "src/General/Base/MemoryPool.cpp.*" + text);
    EXPECT_DEATH(FXMemoryPool_Simple(0, 4), text);
    EXPECT_DEATH(FXMemoryPool_List(16, 0), text);
    EXPECT_DEATH(FXMemoryPool_List(0, 4), text);
}

// --- linked pool ---------------------------------------------------------------------

std::vector<void*> usedList(const FXMemoryPool_List& pool) {
    std::vector<void*> list;
    for (void* b = pool.newestBlock(); b != nullptr; b = FXMemoryPool_List::olderBlock(b)) list.push_back(b);
    return list;
}

TEST(MemoryPoolList, SlotsAreHeaderPlusBlockAndAligned) {
    // 84-byte blocks as the queued messages use; the header holds two links.
    FXMemoryPool_List pool(84, 3);
    void* a = pool.malloc();
    void* b = pool.malloc();
    const std::uintptr_t stride = addr(b) - addr(a);
    EXPECT_GE(stride, 84 + 2 * sizeof(void*));
    EXPECT_LT(stride, 84 + 2 * sizeof(void*) + alignof(void*));
    EXPECT_EQ(addr(a) % alignof(void*), 0u);
    EXPECT_EQ(addr(b) % alignof(void*), 0u);
    EXPECT_EQ(FXMemoryPool_List::kHeaderSize, 2 * sizeof(void*));
}

TEST(MemoryPoolList, UsedListKeepsOrderWhenTheNewestOrAMiddleBlockIsFreed) {
    FXMemoryPool_List pool(32, 4);
    void* a = pool.malloc();
    void* b = pool.malloc();
    void* c = pool.malloc();
    void* d = pool.malloc();
    EXPECT_EQ(pool.malloc(), nullptr);
    for (void* p : {a, b, c, d}) std::memset(p, 0xAB, 32);  // the caller's bytes leave the links alone
    EXPECT_EQ(usedList(pool), (std::vector<void*>{d, c, b, a}));

    pool.free(d);  // the newest: its older block becomes the newest
    EXPECT_EQ(usedList(pool), (std::vector<void*>{c, b, a}));
    pool.free(b);  // a middle block: the list is linked around it
    EXPECT_EQ(usedList(pool), (std::vector<void*>{c, a}));
    EXPECT_EQ(pool.getUsedBlockNum(), 2u);

    // The freed slots go to the front of the available list.
    EXPECT_EQ(pool.malloc(), b);
    EXPECT_EQ(pool.malloc(), d);
    EXPECT_EQ(pool.malloc(), nullptr);
    EXPECT_EQ(usedList(pool), (std::vector<void*>{d, b, c, a}));
    pool.free(a);  // the oldest
    EXPECT_EQ(usedList(pool), (std::vector<void*>{d, b, c}));
}

TEST(MemoryPoolList, SeededSweepKeepsTheUsedListInHandOutOrder) {
    constexpr unsigned kBlocks = 50;
    FXMemoryPool_List pool(84, kBlocks);
    std::vector<void*> model;  // oldest first
    std::mt19937 rng(99);
    int refused = 0;
    for (int step = 0; step < 4000; ++step) {
        if (takesABlock(step, rng)) {
            void* p = pool.malloc();
            if (model.size() == kBlocks) {
                EXPECT_EQ(p, nullptr);
                ++refused;
                continue;
            }
            ASSERT_NE(p, nullptr);
            std::memset(p, 0x5A, 84);
            model.push_back(p);
        } else if (!model.empty()) {
            const std::size_t i = rng() % model.size();
            pool.free(model[i]);
            model.erase(model.begin() + static_cast<long>(i));
        }
        std::vector<void*> expect(model.rbegin(), model.rend());
        ASSERT_EQ(usedList(pool), expect);
    }
    EXPECT_GT(refused, 100) << "the full pool refused";
}

TEST(MemoryPoolListDeathTest, FreeWithoutABlockInUseOrOfAnotherPoolIsAnAssertion) {
    FXMemoryPool_List pool(16, 2);
    void* a = pool.malloc();
    pool.free(a);
    EXPECT_DEATH(pool.free(a), "free without a block in use");
    a = pool.malloc();
    char other[32];
    EXPECT_DEATH(pool.free(other + 16), "block of another pool");
    EXPECT_DEATH(pool.free(static_cast<char*>(a) + 4), "block of another pool");
    pool.free(a);
    EXPECT_EQ(pool.getUsedBlockNum(), 0u);
}

}  // namespace
