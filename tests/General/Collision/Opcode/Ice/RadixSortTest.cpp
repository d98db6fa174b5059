// Radix sort: the worked orders, the already-sorted shortcut, coherence with
// the previous ranks, and agreement with std::stable_sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "General/Collision/Opcode/Ice/IceRadixSort.h"

using OPC::RadixSort;

namespace {

// Copies the first n ranks through the sorter's raw rank pointer, so the sorter must hold at least
// n of them. Sort returns the sorter itself, so a call can be passed in directly.
std::vector<uint32_t> ranks(const RadixSort& rs, size_t n) { return std::vector<uint32_t>(rs.GetRanks(), rs.GetRanks() + n); }

// Stable order of the indices by key, ties kept in the order given by `start`.
template <class K, class Less>
std::vector<uint32_t> stableRanks(const std::vector<K>& keys, std::vector<uint32_t> start, Less less) {
    // Stable sorting of the index list keeps indices with equal keys in their relative place in
    // start. This models a sort that begins from a previous permutation rather than from memory
    // order.
    std::stable_sort(start.begin(), start.end(), [&](uint32_t a, uint32_t b) { return less(keys[a], keys[b]); });
    return start;
}

// The identity permutation 0 to n-1, the order a sort starts from when it has no usable previous
// ranks.
std::vector<uint32_t> iota(size_t n) {
    std::vector<uint32_t> v(n);
    std::iota(v.begin(), v.end(), 0u);
    return v;
}

}  // namespace

TEST(CollisionRadixSort, WorkedOrders) {
    {
        RadixSort rs;
        const int32_t keys[] = {3, -1, 2};
        // The smallest key -1 is at index 1, then 2 at index 2, then 3 at index 0, giving 1, 2, 0.
        EXPECT_EQ(ranks(rs.Sort(keys, 3), 3), (std::vector<uint32_t>{1, 2, 0}));
    }
    const uint32_t words[] = {0x80000000u, 0x7FFFFFFFu};
    {
        RadixSort rs;
        // As unsigned words 0x7FFFFFFF is below 0x80000000, so index 1 comes first.
        EXPECT_EQ(ranks(rs.Sort(words, 2, OPC::RADIX_UNSIGNED), 2), (std::vector<uint32_t>{1, 0}));
    }
    {
        RadixSort rs;
        // Read as signed, the same bits make 0x80000000 INT32_MIN, so it comes first.
        EXPECT_EQ(ranks(rs.Sort(words, 2, OPC::RADIX_SIGNED), 2), (std::vector<uint32_t>{0, 1}));
    }
    {
        RadixSort rs;
        const float f[] = {-1.0f, 2.0f, -3.0f, 0.5f};
        // Floats order by value across the sign: -3 (index 2), -1 (index 0), 0.5 (index 3), 2
        // (index 1).
        EXPECT_EQ(ranks(rs.Sort(f, 4), 4), (std::vector<uint32_t>{2, 0, 3, 1}));
    }
}

TEST(CollisionRadixSort, AlreadySortedInputIsAHit) {
    RadixSort rs;
    const int32_t keys[] = {-5, 0, 0, 7, 1000};
    rs.Sort(keys, 5);
    EXPECT_EQ(rs.GetNbHits(), 1u);
    EXPECT_EQ(rs.GetNbTotalCalls(), 1u);
    // A hit writes the identity order into the ranks but does not mark them valid.
    EXPECT_FALSE(rs.RanksAreValid());
    EXPECT_EQ(ranks(rs, 5), iota(5));
    rs.Sort(keys, 5);
    EXPECT_EQ(rs.GetNbHits(), 2u);
    EXPECT_EQ(rs.GetNbTotalCalls(), 2u);
    const int32_t equal[] = {9, 9, 9};
    RadixSort rs2;
    // Equal keys count as in order, so an all-equal input is also a hit.
    rs2.Sort(equal, 3);
    EXPECT_EQ(rs2.GetNbHits(), 1u);
}

TEST(CollisionRadixSort, StartsFromThePreviousRanks) {
    RadixSort rs;
    const int32_t first[] = {5, 5, 1};
    // Sorting 5, 5, 1 gives 2, 0, 1, with the tied indices 0 and 1 kept in memory order.
    EXPECT_EQ(ranks(rs.Sort(first, 3), 3), (std::vector<uint32_t>{2, 0, 1}));
    EXPECT_TRUE(rs.RanksAreValid());
    const int32_t second[] = {5, 5, 9};
    // Read through the previous ranks the keys are 9, 5, 5, which is not in order, so a full sort
    // runs from 2, 0, 1. The stable result puts the 5s at 0 then 1, before 9 at index 2.
    EXPECT_EQ(ranks(rs.Sort(second, 3), 3), (std::vector<uint32_t>{0, 1, 2}));
    // Ties follow the previous order: after sorting (1, 0) first, equal keys keep 1 before 0.
    RadixSort rs3;
    const int32_t a[] = {8, 3};
    rs3.Sort(a, 2);
    const int32_t b[] = {4, 4};
    // Read through the ranks 1, 0 the keys are 4, 4, already in order. This is the only hit, and
    // the ranks stay 1, 0 instead of becoming the identity.
    rs3.Sort(b, 2);
    EXPECT_EQ(ranks(rs3, 2), (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(rs3.GetNbHits(), 1u);
}

TEST(CollisionRadixSort, SkipsPassesWhereAllKeysShareTheByte) {
    RadixSort rs;
    const int32_t keys[] = {0x300, 0x100, 0x200};  // differ in byte 1 only
    EXPECT_EQ(ranks(rs.Sort(keys, 3), 3), (std::vector<uint32_t>{1, 2, 0}));
    EXPECT_TRUE(rs.RanksAreValid());
    uint32_t histograms[4 * 256] = {};
    const uint32_t words[] = {0x300, 0x100, 0x200};
    for (uint32_t w : words)
        for (int p = 0; p < 4; ++p) ++histograms[p * 256 + ((w >> (8 * p)) & 0xFF)];
    // A pass matters only when its byte differs among the keys. Byte 0 is 0 for all three keys,
    // byte 1 holds 3, 1 and 2, and byte 3 is 0 again.
    EXPECT_FALSE(RadixSort::CheckPassValidity(words, histograms, 3, 0));
    EXPECT_TRUE(RadixSort::CheckPassValidity(words, histograms, 3, 1));
    EXPECT_FALSE(RadixSort::CheckPassValidity(words, histograms, 3, 3));
}

TEST(CollisionRadixSort, EmptyInputsChangeNothing) {
    RadixSort rs;
    const int32_t keys[] = {1};
    rs.Sort(keys, 0);
    // Neither a zero count nor a null key array is counted as a call, and neither allocates ranks.
    rs.Sort(static_cast<const int32_t*>(nullptr), 4);
    EXPECT_EQ(rs.GetNbTotalCalls(), 0u);
    EXPECT_EQ(rs.GetRanks(), nullptr);
    EXPECT_EQ(rs.GetUsedRam(), 20u);
    rs.Sort(keys, 1);
    // One key raises the reported memory from 20 to 28, which is 8 bytes for that key.
    EXPECT_EQ(rs.GetUsedRam(), 28u);
    // Resizing drops the permutation so that no later sort trusts it.
    ASSERT_TRUE(rs.Resize(10));
    EXPECT_FALSE(rs.RanksAreValid());
    EXPECT_EQ(rs.GetCurrentSize(), 10u);
}

TEST(CollisionRadixSort, MatchesStableSortOnRandomKeys) {
    std::mt19937 rng(21);
    RadixSort sSigned, sUnsigned, sFloat;
    std::vector<uint32_t> prevSigned, prevUnsigned, prevFloat;
    for (int round = 0; round < 60; ++round) {
        // Rounds keep the same size so that each sort starts from the last ranks.
        const size_t n = round < 30 ? 257 : 1 + rng() % 300;
        std::vector<int32_t> keys(n);
        for (auto& k : keys) {
            switch (rng() % 4) {
            case 0: k = static_cast<int32_t>(rng()); break;
            case 1: k = static_cast<int32_t>(rng() % 7) - 3; break;  // many ties
            // Multiples of 256, so byte 0 is always zero for keys of this kind.
            case 2: k = static_cast<int32_t>(rng() % 65536) << 8; break;
            default: k = -static_cast<int32_t>(rng() % 1000); break;
            }
        }
        auto startFrom = [&](const RadixSort& rs, std::vector<uint32_t>& prev) {
            // Mirrors the sorter's start order: the previous ranks count only while still marked
            // valid and made for this many keys. Otherwise the start is the identity.
            return rs.RanksAreValid() && prev.size() == n ? prev : iota(n);
        };
        const auto s0 = startFrom(sSigned, prevSigned);
        prevSigned = ranks(sSigned.Sort(keys.data(), n), n);
        EXPECT_EQ(prevSigned, stableRanks(keys, s0, [](int32_t a, int32_t b) { return a < b; })) << round;

        // The same bit patterns read as unsigned, so negative keys sort after every non-negative
        // one.
        std::vector<uint32_t> words(keys.begin(), keys.end());
        const auto s1 = startFrom(sUnsigned, prevUnsigned);
        prevUnsigned = ranks(sUnsigned.Sort(words.data(), n, OPC::RADIX_UNSIGNED), n);
        EXPECT_EQ(prevUnsigned, stableRanks(words, s1, [](uint32_t a, uint32_t b) { return a < b; })) << round;

        std::vector<float> floats(n);
        // Dividing by 7 gives fractional floats, and the tie-prone key kinds still produce many
        // equal values.
        for (size_t i = 0; i < n; ++i) floats[i] = static_cast<float>(keys[i] % 100000) / 7.0f;
        const auto s2 = startFrom(sFloat, prevFloat);
        prevFloat = ranks(sFloat.Sort(floats.data(), n), n);
        const auto want = stableRanks(floats, s2, [](float a, float b) { return a < b; });
        // Equal negative floats come out in reversed order, so compare the sorted keys.
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(floats[prevFloat[i]], floats[want[i]]) << round << " at " << i;
    }
}

TEST(CollisionRadixSort, AllNegativeFloatsAreReversed) {
    RadixSort rs;
    const float f[] = {-1.0f, -1.5f, -1.25f};  // one shared top byte
    // Ascending by value, -1.5 < -1.25 < -1.0 gives indices 1, 2, 0 even though every key is
    // negative.
    EXPECT_EQ(ranks(rs.Sort(f, 3), 3), (std::vector<uint32_t>{1, 2, 0}));
}
