// Box pruning: the worked pair orders, touching boxes, empty inputs, and
// agreement with brute force on random tie-prone boxes (complete and
// bipartite), with the search helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "General/Collision/Opcode/SweepAndPrune/OPC_BoxPruning.h"
#include "tests/General/Collision/CollisionRef.h"

using namespace OPC;
using cref::BoxEntity;

namespace {

// Axes with x first; the worked tests spread their boxes along x, the axis the sweep orders them
// by.
const Axes kXZY(0, 2, 1);

// Copies an entity's touched list in stored order, so tests can check the order in which partners
// were appended. mTouched must be non-null.
std::vector<const CollisionMeta*> touched(const CollisionMeta& e) {
    std::vector<const CollisionMeta*> v;
    for (uint32_t k = 0; k < e.mTouched->GetNbEntries(); ++k) v.push_back((*e.mTouched)[k]);
    return v;
}

// Integer boxes on a coarse grid so that equal coordinates are common.
void randomBoxes(std::mt19937& rng, std::vector<BoxEntity>& boxes, int grid) {
    for (BoxEntity& b : boxes) {
        std::array<int32_t, 3> lo, hi;
        for (int k = 0; k < 3; ++k) {
            // Coordinates are even and below 2 * grid, and extents are 0, 2, 4 or 6, so zero-width
            // boxes and shared faces are common. A smaller grid packs the boxes closer.
            lo[k] = static_cast<int32_t>(rng() % grid) * 2;
            hi[k] = lo[k] + static_cast<int32_t>(rng() % 4) * 2;
        }
        b.set(lo, hi);
    }
}

}  // namespace

TEST(CollisionBoxPruning, WorkedPairOrders) {
    std::vector<BoxEntity> e(3);
    // a, b, c overlap each other; minima on x in the order b, c, a.
    e[0].set({20, 0, 0}, {100, 10, 10});
    e[1].set({0, 0, 0}, {100, 10, 10});
    e[2].set({10, 0, 0}, {100, 10, 10});
    const CollisionMeta* list[] = {&e[0], &e[1], &e[2]};
    ASSERT_TRUE(CompleteBoxPruning(3, list, kXZY));
    // By minimum x the sweep takes b, c, a and finds (b, c), (b, a), (c, a), appending each
    // partner to both lists. So b gets c then a, c gets b then a, and a gets b then c.
    EXPECT_EQ(touched(e[1]), (std::vector<const CollisionMeta*>{&e[2], &e[0]}));
    EXPECT_EQ(touched(e[2]), (std::vector<const CollisionMeta*>{&e[1], &e[0]}));
    EXPECT_EQ(touched(e[0]), (std::vector<const CollisionMeta*>{&e[1], &e[2]}));
    ReleasePruningSorters();
}

TEST(CollisionBoxPruning, TouchingBoxesPairAndEmptyInputsChangeNothing) {
    std::vector<BoxEntity> e(2);
    e[0].set({-4096, -4096, -4096}, {4096, 4096, 4096});
    e[1].set({4096, -4096, -4096}, {12288, 4096, 4096});  // centres 2.0 apart
    const CollisionMeta* list[] = {&e[0], &e[1]};
    ASSERT_TRUE(CompleteBoxPruning(2, list, kXZY));
    // The boxes share the face x = 4096 and still count as overlapping, so touching is inclusive.
    EXPECT_EQ(touched(e[0]), (std::vector<const CollisionMeta*>{&e[1]}));
    EXPECT_EQ(touched(e[1]), (std::vector<const CollisionMeta*>{&e[0]}));

    // A zero count or a null list returns false before any list is changed.
    EXPECT_FALSE(CompleteBoxPruning(0, list, kXZY));
    EXPECT_FALSE(CompleteBoxPruning(2, nullptr, kXZY));
    EXPECT_EQ(e[0].mTouched->GetNbEntries(), 1u);  // untouched

    e[1].set({4097, -4096, -4096}, {12289, 4096, 4096});
    ASSERT_TRUE(CompleteBoxPruning(2, list, kXZY));
    // A one-unit gap separates the boxes now, and a successful run empties each list before
    // refilling it.
    EXPECT_EQ(e[0].mTouched->GetNbEntries(), 0u);
    EXPECT_EQ(e[1].mTouched->GetNbEntries(), 0u);
    ReleasePruningSorters();
}

TEST(CollisionBoxPruning, ScanIsBoundedAndSkipsEmptyEntries) {
    std::vector<BoxEntity> e(3);
    // Maxima at the largest value: the sentinel alone would not end the scan.
    e[0].set({100, 0, 0}, {200, 10, 10});
    e[1].set({200, 0, 0}, {300, 10, 10});
    e[2].set({0, 0, 0}, {0, 10, 10});
    e[0].mBoundVolume.mCenter.x = INT32_MAX - 1000;  // [INT32_MAX - 2000, INT32_MAX]
    e[0].mBoundVolume.mExtents.x = 1000;
    e[1].mBoundVolume.mCenter.x = INT32_MAX - 500;  // [INT32_MAX - 1000, INT32_MAX]
    e[1].mBoundVolume.mExtents.x = 500;
    e[2].mBoundVolume.mCenter.x = INT32_MAX;  // a point at the largest value, equal to the sentinel
    // Null entries are skipped. The three boxes all reach INT32_MAX on x and share y and z, so
    // every pair overlaps.
    const CollisionMeta* list[] = {&e[0], nullptr, &e[1], &e[2]};
    ASSERT_TRUE(CompleteBoxPruning(4, list, kXZY));
    // A multiset keeps any duplicate partner visible.
    EXPECT_EQ(cref::touchedSet(e[0]), (std::multiset<const CollisionMeta*>{&e[1], &e[2]}));
    EXPECT_EQ(cref::touchedSet(e[2]), (std::multiset<const CollisionMeta*>{&e[0], &e[1]}));

    // An entity without a touched list is still a partner of the others.
    e[1].SetTouchPrimitives(false);
    ASSERT_TRUE(CompleteBoxPruning(4, list, kXZY));
    EXPECT_EQ(cref::touchedSet(e[0]), (std::multiset<const CollisionMeta*>{&e[1], &e[2]}));
    ReleasePruningSorters();
}

TEST(CollisionBoxPruning, CompletePruningMatchesBruteForce) {
    std::mt19937 rng(99);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 1 to 60, and the grid alternates between a dense 6 and a sparse 20.
        const size_t n = 1 + rng() % 60;
        std::vector<BoxEntity> boxes(n);
        randomBoxes(rng, boxes, round % 2 ? 6 : 20);
        std::vector<const CollisionMeta*> list;
        for (const BoxEntity& b : boxes) list.push_back(&b);
        // The same sorter is reused across rounds, as in the game.
        ASSERT_TRUE(CompleteBoxPruning(n, list.data(), Axes(round % 3, (round + 1) % 3, (round + 2) % 3)));
        Pairs brute;
        ASSERT_TRUE(BruteForceCompleteBoxTest(n, list.data(), brute));
        std::set<std::pair<const CollisionMeta*, const CollisionMeta*>> want, bruteSet;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                if (i != j && cref::boxesOverlap(boxes[i], boxes[j])) want.insert({&boxes[i], &boxes[j]});
        for (uint32_t k = 0; k < brute.GetNbEntries(); k += 2) {
            // Brute force reports each unordered pair once, as indices with the lower first, so
            // both directions are added to match.
            ASSERT_LT(brute[k], brute[k + 1]);
            bruteSet.insert({list[brute[k]], list[brute[k + 1]]});
            bruteSet.insert({list[brute[k + 1]], list[brute[k]]});
        }
        std::set<std::pair<const CollisionMeta*, const CollisionMeta*>> got;
        for (const BoxEntity& b : boxes) {
            const auto s = cref::touchedSet(b);
            // Collapsing to a set and comparing sizes catches a partner listed twice.
            ASSERT_EQ(std::set<const CollisionMeta*>(s.begin(), s.end()).size(), s.size()) << "duplicate entry";
            for (const CollisionMeta* o : s) got.insert({&b, o});
        }
        EXPECT_EQ(got, want) << "round " << round;
        EXPECT_EQ(bruteSet, want) << "round " << round;
    }
    ReleasePruningSorters();
}

TEST(CollisionBoxPruning, BipartitePruningMatchesBruteForce) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        // Bipartite pairs are (index in a, index in b); the multisets make any repeated pair fail.
        std::vector<BoxEntity> a(1 + rng() % 30), b(1 + rng() % 30);
        randomBoxes(rng, a, 8);
        randomBoxes(rng, b, 8);
        std::vector<const CollisionMeta*> la, lb;
        for (const BoxEntity& x : a) la.push_back(&x);
        for (const BoxEntity& x : b) lb.push_back(&x);
        Pairs pruned, brute;
        ASSERT_TRUE(BipartiteBoxPruning(la.size(), la.data(), lb.size(), lb.data(), pruned, kXZY));
        ASSERT_TRUE(BruteForceBipartiteBoxTest(la.size(), la.data(), lb.size(), lb.data(), brute));
        std::multiset<std::pair<uint32_t, uint32_t>> got, want, bruteSet;
        for (uint32_t k = 0; k < pruned.GetNbEntries(); k += 2) got.insert({pruned[k], pruned[k + 1]});
        for (uint32_t k = 0; k < brute.GetNbEntries(); k += 2) bruteSet.insert({brute[k], brute[k + 1]});
        for (uint32_t i = 0; i < a.size(); ++i)
            for (uint32_t j = 0; j < b.size(); ++j)
                if (cref::boxesOverlap(a[i], b[j])) want.insert({i, j});
        EXPECT_EQ(got, want) << "round " << round;  // each pair exactly once
        EXPECT_EQ(bruteSet, want);
    }
    Pairs p;
    const CollisionMeta* none[] = {nullptr};
    // Zero counts or null lists return false and add nothing to p.
    EXPECT_FALSE(BipartiteBoxPruning(0, none, 1, none, p, kXZY));
    EXPECT_FALSE(BruteForceBipartiteBoxTest(1, nullptr, 1, none, p));
    EXPECT_FALSE(BruteForceCompleteBoxTest(0, none, p));
    EXPECT_EQ(p.GetNbEntries(), 0u);
    ReleasePruningSorters();
    // Release frees the sorters shared across calls and resets their globals to null.
    EXPECT_EQ(gCompletePruningSorter, nullptr);
    EXPECT_EQ(gBipartitePruningSorter0, nullptr);
    EXPECT_EQ(gBipartitePruningSorter1, nullptr);
}

TEST(CollisionBoxPruning, RunningIndexSearch) {
    const int32_t keys[] = {50, 10, 40, 20, 30};
    const uint32_t ranks[] = {1, 3, 4, 2, 0};  // sorted: 10 20 30 40 50
    struct Case {
        uint32_t start;
        int32_t last, value;
        uint32_t first;
    } cases[] = {{0, 4, 25, 2}, {0, 4, 10, 0}, {0, 4, 60, 5}, {0, 4, 5, 0}, {3, 4, 20, 3}, {5, 4, 1, 5}};
    for (const Case& c : cases) {
        uint32_t index = c.start;
        // The search walks forward from index over sorted positions up to last and returns the
        // first whose key is not below value. So 25 stops at 30 in position 2, and 10 stops at 0
        // because equality ends it. 60 runs to last + 1 = 5, and a start of 3 stays at 3 without
        // moving back.
        EXPECT_EQ(FindRunningIndex(index, keys, ranks, c.last, c.value), c.first) << c.value;
        if (c.start > static_cast<uint32_t>(c.last)) {
            // A start past last is returned unchanged and leaves index as it was.
            EXPECT_EQ(index, c.start);
        }
    }
}
