// The growable container: growth steps, emptying, failed growth, removal and
// the memory bookkeeping.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "General/Collision/Opcode/Ice/IceContainer.h"

using OPC::Container;

namespace {

// An entry type whose array allocation can be made to fail.
struct Flaky {
    // Equality compares only v, so the container's search and removal treat two Flaky values with
    // the same v as the same entry.
    bool operator==(const Flaky& o) const { return v == o.v; }
    // The failure test relies on the container's growth allocating through this nothrow array
    // form. With sFail set it returns null, so growth can be made to fail without exhausting
    // memory.
    static void* operator new[](size_t n, const std::nothrow_t&) noexcept {
        return sFail ? nullptr : ::operator new[](n, std::nothrow);
    }
    static void operator delete[](void* p) noexcept { ::operator delete[](p); }
    // The flag is static and shared by every Flaky array, so a test that sets it must clear it
    // again or later allocations in the process also fail.
    static inline bool sFail = false;
    uint32_t v;
};

}  // namespace

TEST(CollisionContainer, DoublesFromTwoAndRegrowsAfterEmptying) {
    Container<uint32_t> c;
    std::vector<uint32_t> capacities;
    // A capacity is recorded only when it differs from the last one seen. Seventeen adds pass
    // through 2, 4, 8 and 16, and the seventeenth add moves the capacity to 32.
    for (uint32_t i = 0; i < 17; ++i) {
        ASSERT_TRUE(c.Add(i * 3));
        if (capacities.empty() || capacities.back() != c.GetCapacity()) capacities.push_back(c.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{2, 4, 8, 16, 32}));
    for (uint32_t i = 0; i < 17; ++i) EXPECT_EQ(c[i], i * 3);

    const uint32_t* before = c.GetEntries();
    // Empty drops the count and capacity to zero but keeps the pointer, so the next Add grows from
    // 2 again instead of reusing the old 32 slots.
    c.Empty();
    EXPECT_EQ(c.GetCapacity(), 0u);
    EXPECT_EQ(c.GetNbEntries(), 0u);
    EXPECT_EQ(c.GetEntries(), before);  // storage kept until the next growth
    ASSERT_TRUE(c.Add(7));
    EXPECT_EQ(c.GetCapacity(), 2u);
    EXPECT_EQ(c[0], 7u);
}

TEST(CollisionContainer, GrowthFactorSteps) {
    struct Case {
        // The factor is fixed point with 4096 as 1.0, so 8192 doubles the capacity and 6144
        // multiplies it by 1.5.
        fx32 factor;
        std::vector<uint32_t> steps;
    } cases[] = {
        {8192, {2, 4, 8, 16}},
        {6144, {2, 3, 4, 6}},    // 1.5: 3 x 1.5 = 4.5 truncates to 4
        {4096, {2, 3, 4, 5}},    // 1.0: every growth falls back to count + 1
    };
    for (const Case& cs : cases) {
        Container<uint32_t> c(cs.factor);
        std::vector<uint32_t> seen;
        // Not every Add changes the capacity, so the loop adds until as many distinct capacities
        // are seen as the case expects.
        while (seen.size() < cs.steps.size()) {
            c.Add(1);
            if (seen.empty() || seen.back() != c.GetCapacity()) seen.push_back(c.GetCapacity());
        }
        EXPECT_EQ(seen, cs.steps) << cs.factor;
    }
}

TEST(CollisionContainer, FailedGrowthLeavesTheContainerIntact) {
    Container<uint32_t> c;
    c.Add(1);
    c.Add(2);
    const uint32_t ram = Container<uint32_t>::mUsedRam;
    // Requests this large must be refused with the capacity, the count and the shared byte total
    // all unchanged. The next Add then grows normally from 2 to 4.
    EXPECT_FALSE(c.Resize(UINT32_MAX));
    EXPECT_FALSE(c.Resize(UINT32_MAX / 4));
    EXPECT_EQ(c.GetCapacity(), 2u);
    EXPECT_EQ(c.GetNbEntries(), 2u);
    EXPECT_EQ(Container<uint32_t>::mUsedRam, ram);
    EXPECT_TRUE(c.Add(3));
    EXPECT_EQ(c[2], 3u);
    EXPECT_EQ(c.GetCapacity(), 4u);
}

TEST(CollisionContainer, AllocationFailureWritesNothing) {
    Container<Flaky> c;
    for (uint32_t i = 0; i < 4; ++i) ASSERT_TRUE(c.Add(Flaky{i}));
    const Flaky* storage = c.GetEntries();
    Flaky::sFail = true;
    EXPECT_FALSE(c.Add(Flaky{99}));  // full: the growth fails and the entry is not written
    // Even a growth by a single entry goes through the failing allocation and is refused.
    EXPECT_FALSE(c.Resize(1));
    Flaky::sFail = false;
    EXPECT_EQ(c.GetCapacity(), 4u);
    EXPECT_EQ(c.GetNbEntries(), 4u);
    // The pointer is unchanged, so on failure the old storage was neither freed nor replaced.
    EXPECT_EQ(c.GetEntries(), storage);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(c[i].v, i);
    EXPECT_TRUE(c.Add(Flaky{4}));
    EXPECT_EQ(c.GetCapacity(), 8u);
    EXPECT_EQ(c[4].v, 4u);
}

TEST(CollisionContainer, RemovalMovesTheLastEntryIntoTheGap) {
    Container<uint32_t> c;
    for (uint32_t v : {10u, 20u, 30u, 40u}) c.Add(v);
    // Removal is by value. The 20 in slot 1 is overwritten by the last entry, 40, so order is not
    // kept and the count falls from 4 to 3.
    EXPECT_TRUE(c.DeleteSwap(20));
    ASSERT_EQ(c.GetNbEntries(), 3u);
    EXPECT_EQ(c[0], 10u);
    EXPECT_EQ(c[1], 40u);
    EXPECT_EQ(c[2], 30u);
    // An absent value returns false and changes nothing.
    EXPECT_FALSE(c.DeleteSwap(99));
    EXPECT_EQ(c.GetNbEntries(), 3u);
    EXPECT_TRUE(c.Contains(30));
    EXPECT_FALSE(c.Contains(20));
    // Indexing at the count trips the bounds assertion, and its text is what the death test
    // matches.
    EXPECT_DEATH(c[3], "i >= 0 && i < mCurNbEntries");
}

TEST(CollisionContainer, MemoryBookkeeping) {
    // Both counters are static per entry type and shared by every Container<uint32_t> in the
    // process, so the test compares differences from the starting values.
    const uint32_t ram = Container<uint32_t>::mUsedRam;
    const uint32_t count = Container<uint32_t>::mNbContainers;
    {
        Container<uint32_t> c;
        EXPECT_EQ(Container<uint32_t>::mNbContainers, count + 1);
        EXPECT_EQ(Container<uint32_t>::mUsedRam, ram + 16);
        for (int i = 0; i < 5; ++i) c.Add(i);
        // Five adds grow the capacity to 8, which adds 8 entries of 4 bytes to the total.
        EXPECT_EQ(Container<uint32_t>::mUsedRam, ram + 16 + 8 * 4);
        c.Empty();
        // Empty takes the entry bytes off the total even though the storage pointer is kept.
        EXPECT_EQ(Container<uint32_t>::mUsedRam, ram + 16);
        c.Add(1);
        EXPECT_EQ(Container<uint32_t>::mUsedRam, ram + 16 + 2 * 4);
    }
    // Destruction returns both the byte total and the container count to their starting values.
    EXPECT_EQ(Container<uint32_t>::mUsedRam, ram);
    EXPECT_EQ(Container<uint32_t>::mNbContainers, count);
}
