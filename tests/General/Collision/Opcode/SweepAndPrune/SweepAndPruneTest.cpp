// Sweep and prune: the worked moves, ties, list order, refusals, and a
// randomized property test against brute-force overlap after every move.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "General/Collision/Opcode/SweepAndPrune/OPC_BoxPruning.h"
#include "General/Collision/Opcode/SweepAndPrune/OPC_SweepAndPrune.h"
#include "tests/General/Collision/CollisionRef.h"

using namespace OPC;
using cref::BoxEntity;

namespace {

// The fixture keeps the boxes, a list whose slot i points at boxes[i], and the structure under
// test. Every call passes slot i together with boxes[i], so the slot index and the box index
// always agree.
class CollisionSweepAndPrune : public ::testing::Test {
protected:
    // Assigning a new vector frees the old boxes, so the list is cleared and rebuilt from the new
    // storage. The boxes vector is never resized after this, so the stored pointers stay valid for
    // the rest of the test.
    void make(size_t n) {
        boxes = std::vector<BoxEntity>(n);
        list.clear();
        for (const BoxEntity& b : boxes) list.push_back(&b);
    }
    // An x interval with y and z fixed at [0, 10].
    void setX(size_t i, int32_t lo, int32_t hi) { boxes[i].set({lo, 0, 0}, {hi, 10, 10}); }
    // The whole slot list is passed on every update, together with the object's own slot and
    // entity.
    bool update(size_t i) { return sap.UpdateObject(i, &boxes[i], list.data()); }
    // A multiset is used so that a pair reported twice appears twice and fails the equality
    // checks.
    std::multiset<const CollisionMeta*> touched(size_t i) const { return cref::touchedSet(boxes[i]); }
    std::multiset<const CollisionMeta*> set(std::initializer_list<size_t> idx) const {
        std::multiset<const CollisionMeta*> s;
        for (size_t i : idx) s.insert(&boxes[i]);
        return s;
    }
    // The x list as (object, is max) from head to tail.
    std::vector<std::pair<uint32_t, bool>> xOrder() const {
        std::vector<std::pair<uint32_t, bool>> v;
        // Follows _Next from the head of axis 0 until it reaches null, recording each endpoint's
        // owner and whether it is a maximum.
        for (const SweepEndPoint* e = sap.GetListHead(0); e; e = e->_Next) v.push_back({e->GetBoxIndex(), e->IsMax()});
        return v;
    }
    // Every touched list equals the brute-force inclusive overlap set,
    // without duplicates, and the lists are sound.
    void expectMatchesBruteForce(const char* when) const {
        // The list check runs first, so a broken list stops the comparison before any walk over
        // the touched lists.
        ASSERT_TRUE(sap.CheckListsIntegrity()) << when;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // An empty slot expects no partners and never appears in another object's expected
            // set.
            if (!list[i]) continue;
            std::multiset<const CollisionMeta*> want;
            for (size_t j = 0; j < boxes.size(); ++j)
                if (j != i && list[j] && cref::boxesOverlap(boxes[i], boxes[j])) want.insert(&boxes[j]);
            ASSERT_EQ(touched(i), want) << when << ": object " << i;
        }
        // Each endpoint's _Data encodes its owner: on all three axes, the minimum of object i
        // carries 2*i and the maximum carries 2*i+1. This is checked after every move, because
        // sorting moves endpoints but must keep that tag.
        for (uint32_t i = 0; i < sap.GetNbObjects(); ++i) {
            for (int a = 0; a < 3; ++a) {
                ASSERT_EQ(sap.GetSweepBoxes()[i].MinEnd[a]->_Data, 2 * i);
                ASSERT_EQ(sap.GetSweepBoxes()[i].MaxEnd[a]->_Data, 2 * i + 1);
            }
        }
    }

    // ReleasePruningSorters runs after each test, once that test's structure has finished with it.
    void TearDown() override { ReleasePruningSorters(); }

    std::vector<BoxEntity> boxes;
    std::vector<const CollisionMeta*> list;
    SweepAndPrune sap;
};

}  // namespace

// Box 1 starts alone between the other two. Moved to 2048..6144 it overlaps box 0 (0..4096). It
// then jumps to 18432..22528, past both of box 0's endpoints, and overlaps box 2 (16384..20480),
// so the first pair must be dropped and the second added.
TEST_F(CollisionSweepAndPrune, ThreeObjectsOnALine) {
    make(3);
    setX(0, 0, 4096);
    setX(1, 8192, 12288);
    setX(2, 16384, 20480);
    ASSERT_TRUE(sap.Init(3, list.data()));
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(touched(i).empty());
    setX(1, 2048, 6144);
    ASSERT_TRUE(update(1));
    EXPECT_EQ(touched(0), set({1}));
    EXPECT_EQ(touched(1), set({0}));
    EXPECT_TRUE(touched(2).empty());
    setX(1, 18432, 22528);
    ASSERT_TRUE(update(1));
    EXPECT_TRUE(touched(0).empty());
    EXPECT_EQ(touched(1), set({2}));
    EXPECT_EQ(touched(2), set({1}));
    EXPECT_TRUE(sap.CheckListsIntegrity());
}

// The loop reuses the fixture, and make followed by Init rebuilds everything, so the second pass
// starts with no leftover pairs.
TEST_F(CollisionSweepAndPrune, TouchingBoxesAtStartUpSeparateCleanly) {
    // Both index orders: the lower-index box on the left, then on the right.
    for (bool lowerLeft : {true, false}) {
        make(2);
        setX(lowerLeft ? 0 : 1, 0, 100);
        setX(lowerLeft ? 1 : 0, 100, 200);
        ASSERT_TRUE(sap.Init(2, list.data()));
        EXPECT_EQ(touched(0), set({1}));
        expectMatchesBruteForce("touching at start-up");
        // Minima come before maxima of the same value.
        const auto order = xOrder();
        EXPECT_FALSE(order[1].second);
        EXPECT_TRUE(order[2].second);
        const size_t right = lowerLeft ? 1 : 0;
        // A one-unit shift puts the right box's minimum at 101, past the left maximum at 100, so
        // the pair must be removed.
        setX(right, 101, 201);
        ASSERT_TRUE(update(right));
        EXPECT_TRUE(touched(0).empty()) << lowerLeft;
        EXPECT_TRUE(touched(1).empty()) << lowerLeft;
        expectMatchesBruteForce("separated");
    }
}

// Touching is reached twice: once by moving in from outside (200..300 to 100..200), and once by
// moving out of an overlap (50..150 back to 100..200). Both times the boxes must count as
// overlapping.
TEST_F(CollisionSweepAndPrune, TouchingFromEitherSideCountsAsOverlap) {
    make(2);
    setX(0, 0, 100);
    setX(1, 200, 300);
    ASSERT_TRUE(sap.Init(2, list.data()));
    setX(1, 100, 200);  // comes to touch from outside
    ASSERT_TRUE(update(1));
    EXPECT_EQ(touched(0), set({1}));
    setX(1, 50, 150);
    ASSERT_TRUE(update(1));
    setX(1, 100, 200);  // back to touching from inside
    ASSERT_TRUE(update(1));
    EXPECT_EQ(touched(0), set({1}));
    setX(1, 101, 201);
    ASSERT_TRUE(update(1));
    EXPECT_TRUE(touched(0).empty());
    expectMatchesBruteForce("after the moves");
}

// Updating a box whose bounds did not change must leave the endpoint order and its pairs exactly
// as they were.
TEST_F(CollisionSweepAndPrune, UnchangedBoxMovesNothing) {
    make(3);
    setX(0, 0, 100);
    setX(1, 50, 150);
    setX(2, 140, 300);
    ASSERT_TRUE(sap.Init(3, list.data()));
    const auto order = xOrder();
    const auto before = touched(1);
    ASSERT_TRUE(update(1));
    EXPECT_EQ(xOrder(), order);
    EXPECT_EQ(touched(1), before);
    EXPECT_EQ(touched(1), set({0, 2}));
}

// Box 0 starts with partners {1, 2}. Moving box 1 away leaves {2}, and moving it back appends it,
// so box 1 is entry 1 of box 0's list and the last entry of box 2's list.
TEST_F(CollisionSweepAndPrune, PairAddedAgainGoesToTheEnd) {
    make(3);
    setX(0, 0, 100);
    setX(1, 50, 150);
    setX(2, 60, 160);
    ASSERT_TRUE(sap.Init(3, list.data()));
    setX(1, 1000, 1100);
    ASSERT_TRUE(update(1));
    setX(1, 50, 150);
    ASSERT_TRUE(update(1));
    const TouchedList& t0 = *boxes[0].mTouched;
    ASSERT_EQ(t0.GetNbEntries(), 2u);
    EXPECT_EQ(t0[1], &boxes[1]);
    const TouchedList& t2 = *boxes[2].mTouched;
    EXPECT_EQ(t2[t2.GetNbEntries() - 1], &boxes[1]);
}

// With equal coordinates, the minima come before the maxima and each tie keeps index order: 0
// before 1.
TEST_F(CollisionSweepAndPrune, IdenticalBoxesOrder) {
    make(2);
    setX(0, 10, 20);
    setX(1, 10, 20);
    ASSERT_TRUE(sap.Init(2, list.data()));
    const std::vector<std::pair<uint32_t, bool>> want = {{0, false}, {1, false}, {0, true}, {1, true}};
    EXPECT_EQ(xOrder(), want);
    EXPECT_EQ(touched(0), set({1}));
}

// Each refusal returns false: an update before Init, an index past the object count, an entity
// other than the one in the slot, and an empty slot.
TEST_F(CollisionSweepAndPrune, RefusesUnknownObjectsAndSkipsEmptySlots) {
    make(3);
    setX(0, 0, 100);
    setX(1, 50, 150);
    setX(2, 120, 300);
    // No Init has run yet, so the structure knows no objects.
    EXPECT_FALSE(update(0));  // before Init
    list[2] = nullptr;        // an empty slot at start-up
    ASSERT_TRUE(sap.Init(3, list.data()));
    EXPECT_EQ(touched(0), set({1}));
    EXPECT_EQ(touched(1), set({0}));
    EXPECT_TRUE(touched(2).empty());
    EXPECT_FALSE(sap.UpdateObject(3, &boxes[0], list.data()));
    EXPECT_FALSE(sap.UpdateObject(1, &boxes[0], list.data()));  // not the entity in slot 1
    EXPECT_FALSE(sap.UpdateObject(2, &boxes[2], list.data()));  // the slot is empty
    // Moving across and far beyond the parked endpoints touches no list of the empty slot.
    boxes[1].set({100, 0, 0}, {INT32_MAX, 10, 10});
    ASSERT_TRUE(update(1));
    setX(1, 500, 600);
    ASSERT_TRUE(update(1));
    EXPECT_TRUE(touched(2).empty());
    expectMatchesBruteForce("with an empty slot");
    // A default-constructed structure with no lists also passes the check.
    EXPECT_TRUE(SweepAndPrune().CheckListsIntegrity());  // no lists at all
}

TEST_F(CollisionSweepAndPrune, RepeatedInitReplacesTheLists) {
    make(4);
    for (size_t i = 0; i < 4; ++i) setX(i, 10 * i, 10 * i + 15);
    ASSERT_TRUE(sap.Init(4, list.data()));
    expectMatchesBruteForce("first start-up");
    // The boxes are laid out in reverse so the second Init cannot pass by reusing the earlier
    // sorted order.
    for (size_t i = 0; i < 4; ++i) setX(i, 100 - 10 * i, 100 - 10 * i + 5);
    // Init with 3 objects shrinks the structure: afterwards slot 3 is refused, and a third Init
    // with 4 objects brings it back.
    ASSERT_TRUE(sap.Init(3, list.data()));
    EXPECT_EQ(sap.GetNbObjects(), 3u);
    EXPECT_TRUE(sap.CheckListsIntegrity());
    EXPECT_FALSE(update(3));
    ASSERT_TRUE(sap.Init(4, list.data()));
    expectMatchesBruteForce("second start-up");
}

// A fixed seed makes every run draw the same worlds and moves, so a failure can be reproduced from
// the world and move numbers it reports.
TEST_F(CollisionSweepAndPrune, RandomMovesMatchBruteForceAfterEveryUpdate) {
    std::mt19937 rng(1234);
    for (int world = 0; world < 12; ++world) {
        // Worlds hold 2 to 41 boxes.
        const size_t n = 2 + rng() % 40;
        make(n);
        // A small grid gives few distinct coordinates, so shared faces and ties are frequent.
        const int grid = world % 2 ? 5 : 12;  // coarse grids make equal coordinates common
        auto place = [&](size_t i) {
            std::array<int32_t, 3> lo, hi;
            for (int k = 0; k < 3; ++k) {
                // Minima are spaced 2 apart: grid 5 gives -5, -3, -1, 1, 3, and grid 12 gives -12
                // to 10. The extent is 0, 2, 4 or 6, so zero-width boxes also occur.
                lo[k] = static_cast<int32_t>(rng() % grid) * 2 - grid;
                hi[k] = lo[k] + static_cast<int32_t>(rng() % 4) * 2;
            }
            boxes[i].set(lo, hi);
        };
        // Some boxes are still unwritten (zeroed) at start-up.
        for (size_t i = 0; i < n; ++i)
            if (rng() % 3) place(i);
        ASSERT_TRUE(sap.Init(n, list.data()));
        expectMatchesBruteForce("start-up");
        for (int move = 0; move < 400; ++move) {
            const size_t i = rng() % n;
            // One move in four places the box anew; the rest nudge a single axis.
            if (rng() % 4 == 0) {
                place(i);  // a jump anywhere
            } else {
                // A small step of one or two faces, often onto another box's face.
                const int k = static_cast<int>(rng() % 3);
                // The step is one of -4, -2, 0, 2 or 4; a zero step exercises the unchanged-box
                // path.
                const int32_t step = (static_cast<int32_t>(rng() % 5) - 2) * 2;
                std::array<int32_t, 3> lo, hi;
                for (int a = 0; a < 3; ++a) {
                    lo[a] = boxes[i].lo(a);
                    hi[a] = boxes[i].hi(a);
                }
                // Half the steps shift both faces on axis k. The other half move only the maximum,
                // clamped so that hi never drops below lo.
                if (rng() % 2) lo[k] += step, hi[k] += step;
                else hi[k] = std::max(lo[k], hi[k] + step);
                boxes[i].set(lo, hi);
            }
            ASSERT_TRUE(update(i));
            expectMatchesBruteForce("after a move");
            // An ASSERT inside the helper only ends the helper itself, so HasFatalFailure is
            // checked here to report the world and move and stop the test.
            if (HasFatalFailure()) {
                ADD_FAILURE() << "world " << world << " move " << move;
                return;
            }
        }
    }
}
