// The radix sort's counting step called on its own: byte counts, the
// in-order check by key type and by the previous ranks, hits, and ranks
// that are only touched when they were made for the same number of keys.
#include <gtest/gtest.h>

#include <vector>

#include "General/Collision/Opcode/Ice/IceRadixSort.h"

using OPC::RadixSort;

namespace {
// Counter of byte value v of key byte `pass`.
uint32_t count(const std::vector<uint32_t>& h, int pass, int v) { return h[static_cast<size_t>(pass * 256 + v)]; }
}  // namespace

TEST(CollisionRadixHistograms, OrderCheckByKeyType) {
    // Bit 31 alone and 1: descending as unsigned words, ascending as signed.
    static const uint32_t words[] = {0x80000000u, 1u};
    static const int32_t ints[] = {INT32_MIN, 1};
    static const long longs[] = {-5, 3, 3};
    static const long longsDown[] = {3, -5};
    struct Case {
        const char* what;
        bool (*run)(RadixSort&, std::vector<uint32_t>&);
        bool inOrder;
    } cases[] = {
        {"unsigned: 2^31 before 1",
         [](RadixSort& r, std::vector<uint32_t>& h) { return r.CreateHistograms(words, 2, h.data()); }, false},
        {"int: -2^31 before 1",
         [](RadixSort& r, std::vector<uint32_t>& h) { return r.CreateHistograms(ints, 2, h.data()); }, true},
        {"long: -5, 3, 3",
         [](RadixSort& r, std::vector<uint32_t>& h) { return r.CreateHistograms(longs, 3, h.data()); }, true},
        {"long: 3, -5",
         [](RadixSort& r, std::vector<uint32_t>& h) { return r.CreateHistograms(longsDown, 2, h.data()); }, false},
    };
    for (const Case& c : cases) {
        RadixSort rs;
        std::vector<uint32_t> h(1024, 99);  // stale counts are cleared
        EXPECT_EQ(c.run(rs, h), c.inOrder) << c.what;
        EXPECT_EQ(rs.GetNbHits(), c.inOrder ? 1u : 0u) << c.what;
        EXPECT_EQ(rs.GetRanks(), nullptr) << c.what;  // no buffers to fill
    }
    // The counts: one table per byte, least significant byte first.
    RadixSort rs;
    std::vector<uint32_t> h(1024, 99);
    rs.CreateHistograms(words, 2, h.data());
    EXPECT_EQ(count(h, 0, 0x00), 1u);
    EXPECT_EQ(count(h, 0, 0x01), 1u);
    EXPECT_EQ(count(h, 1, 0x00), 2u);
    EXPECT_EQ(count(h, 2, 0x00), 2u);
    EXPECT_EQ(count(h, 3, 0x80), 1u);
    EXPECT_EQ(count(h, 3, 0x00), 1u);
    uint32_t total = 0;
    for (uint32_t v : h) total += v;
    EXPECT_EQ(total, 8u);  // four bytes of two keys, nothing stale
    // A long key is counted by its low four bytes: -5 is ...FF FF FF FB.
    rs.CreateHistograms(longs, 1, h.data());
    EXPECT_EQ(count(h, 0, 0xFB), 1u);
    EXPECT_EQ(count(h, 1, 0xFF), 1u);
    EXPECT_EQ(count(h, 3, 0xFF), 1u);
}

TEST(CollisionRadixHistograms, ChecksByTheRanksMadeForTheSameKeyCount) {
    RadixSort rs;
    const int32_t first[] = {5, 1, 3};
    rs.Sort(first, 3);  // ranks 1, 2, 0
    ASSERT_TRUE(rs.RanksAreValid());
    std::vector<uint32_t> h(1024);
    struct Case {
        const char* what;
        std::vector<int32_t> keys;
        bool inOrder;
    } cases[] = {
        {"in order by the ranks, not in memory", {50, 10, 30}, true},
        {"in memory order, not by the ranks", {10, 30, 50}, false},
        {"two keys: ranks for three are not used", {1, 2}, true},
        {"two keys out of memory order", {2, 1}, false},
    };
    for (const Case& c : cases) {
        const uint32_t hits = rs.GetNbHits();
        EXPECT_EQ(rs.CreateHistograms(c.keys.data(), static_cast<uint32_t>(c.keys.size()), h.data()), c.inOrder)
            << c.what;
        EXPECT_EQ(rs.GetNbHits(), hits + (c.inOrder ? 1u : 0u)) << c.what;
        // The permutation of the three keys survives every call.
        EXPECT_EQ(std::vector<uint32_t>(rs.GetRanks(), rs.GetRanks() + 3), (std::vector<uint32_t>{1, 2, 0})) << c.what;
        EXPECT_TRUE(rs.RanksAreValid());
    }
}

TEST(CollisionRadixHistograms, InvalidRanksBecomeTheIdentityOnAHit) {
    RadixSort rs;
    ASSERT_TRUE(rs.Resize(3));  // buffers for three keys, no permutation yet
    ASSERT_FALSE(rs.RanksAreValid());
    const uint32_t keys[] = {7, 8, 9};
    std::vector<uint32_t> h(1024);
    EXPECT_TRUE(rs.CreateHistograms(keys, 3, h.data()));
    EXPECT_EQ(std::vector<uint32_t>(rs.GetRanks(), rs.GetRanks() + 3), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_FALSE(rs.RanksAreValid());  // the sorts clear the mark when they pass
}
