// Sorting-and-sweeping pair search over entity world boxes.
#include "General/Collision/Opcode/SweepAndPrune/OPC_BoxPruning.h"

#include <climits>
#include <memory>
#include <new>

namespace OPC {

// Each sorter is created on first use by sorter() and kept across calls, so its ranks from the
// last call seed the next sort. It is freed only by ReleasePruningSorters.
RadixSort* gCompletePruningSorter = nullptr;
RadixSort* gBipartitePruningSorter0 = nullptr;
RadixSort* gBipartitePruningSorter1 = nullptr;

namespace {

// The sentinel sorts after every real minimum; it marks null entities and the extra key slot.
constexpr int32_t kSentinel = INT32_MAX;

RadixSort* sorter(RadixSort*& slot) {
    // A failed allocation leaves the slot null, so the next call tries again; every caller returns
    // false on null.
    if (!slot) slot = new (std::nothrow) RadixSort;
    return slot;
}

void append(const CollisionMeta* owner, const CollisionMeta* other) {
    // Entities without a touched list receive nothing, but they can still appear in other
    // entities' lists.
    if (owner->mTouched) owner->mTouched->Add(const_cast<CollisionMeta*>(other));
}

// Minimum of each box on the axis; null entities get the sentinel value.
std::unique_ptr<int32_t[]> minima(uint32_t nb, const CollisionMeta** array, uint32_t axis, uint32_t extra) {
    // Slots from nb to nb + extra - 1 get the sentinel too. CompleteBoxPruning asks for one, so
    // index nb appears among the ranks.
    std::unique_ptr<int32_t[]> keys(new (std::nothrow) int32_t[nb + extra]);
    if (!keys) return keys;
    for (uint32_t i = 0; i < nb; ++i) keys[i] = array[i] ? array[i]->GetBoundVolume()->GetMin(axis) : kSentinel;
    for (uint32_t i = nb; i < nb + extra; ++i) keys[i] = kSentinel;
    return keys;
}

bool overlaps(const CollisionMeta* a, const CollisionMeta* b) {
    const AABB& ba = *a->GetBoundVolume();
    const AABB& bb = *b->GetBoundVolume();
    return OverlapOnAxis(ba, bb, 0) && OverlapOnAxis(ba, bb, 1) && OverlapOnAxis(ba, bb, 2);
}

}  // namespace

bool CompleteBoxPruning(uint32_t nb, const CollisionMeta** array, const Axes& axes) {
    if (nb == 0 || !array || nb >= INT32_MAX) return false;
    std::unique_ptr<int32_t[]> keys = minima(nb, array, axes.mAxis0, 1);
    RadixSort* rs = sorter(gCompletePruningSorter);
    if (!keys || !rs) return false;
    // Sorting nb + 1 keys puts the extra index nb in the ranks. The sweeps skip it by index, not
    // by value, because real minima may equal the sentinel.
    const uint32_t* ranks = rs->Sort(keys.get(), nb + 1).GetRanks();
    if (!ranks) return false;
    // The lists are emptied only once the sort has succeeded, so every false return leaves them as
    // they were.
    for (uint32_t i = 0; i < nb; ++i)
        if (array[i] && array[i]->mTouched) array[i]->mTouched->Empty();
    // The scan is bounded by the count as well as by the sentinel, so boxes
    // that reach the largest value cannot run it past the end.
    for (uint32_t s = 0; s < nb + 1; ++s) {
        const uint32_t i0 = ranks[s];
        if (i0 == nb || !array[i0]) continue;
        const CollisionMeta* e0 = array[i0];
        for (uint32_t t = s + 1; t < nb + 1; ++t) {
            const uint32_t i1 = ranks[t];
            if (i1 == nb || !array[i1]) continue;
            // Ranks give ascending minima, so once a later minimum exceeds e0's maximum on the
            // sort axis, no later box overlaps it there. Equal values pass, so touching counts.
            // Example: e0 spans 10..20; a box starting at 20 is tested, one starting at 21 ends
            // the scan.
            if (keys[i1] > e0->GetBoundVolume()->GetMax(axes.mAxis0)) break;
            const CollisionMeta* e1 = array[i1];
            // The sweep has already placed e1's minimum between e0's minimum and maximum, so only
            // the two remaining axes need testing.
            if (OverlapOnAxis(*e0->GetBoundVolume(), *e1->GetBoundVolume(), axes.mAxis1) &&
                OverlapOnAxis(*e0->GetBoundVolume(), *e1->GetBoundVolume(), axes.mAxis2)) {
                // Each pair is met once, from whichever box comes first in rank order, so both
                // touched lists are filled here.
                append(e0, e1);
                append(e1, e0);
            }
        }
    }
    return true;
}

bool BipartiteBoxPruning(uint32_t nb0, const CollisionMeta** array0, uint32_t nb1, const CollisionMeta** array1,
                         Pairs& pairs, const Axes& axes) {
    if (!array0 || !array1 || nb0 == 0 || nb1 == 0 || nb0 >= INT32_MAX || nb1 >= INT32_MAX) return false;
    const uint32_t a0 = axes.mAxis0;
    std::unique_ptr<int32_t[]> key0 = minima(nb0, array0, a0, 0);
    std::unique_ptr<int32_t[]> key1 = minima(nb1, array1, a0, 0);
    RadixSort* rs0 = sorter(gBipartitePruningSorter0);
    RadixSort* rs1 = sorter(gBipartitePruningSorter1);
    if (!key0 || !key1 || !rs0 || !rs1) return false;
    const uint32_t* rank0 = rs0->Sort(key0.get(), nb0).GetRanks();
    const uint32_t* rank1 = rs1->Sort(key1.get(), nb1).GetRanks();
    if (!rank0 || !rank1) return false;
    auto test = [&](const CollisionMeta* e0, const CollisionMeta* e1) {
        return OverlapOnAxis(*e0->GetBoundVolume(), *e1->GetBoundVolume(), axes.mAxis1) &&
               OverlapOnAxis(*e0->GetBoundVolume(), *e1->GetBoundVolume(), axes.mAxis2);
    };
    // Set 0 against set 1: pairs whose set-1 minimum is at least the set-0 minimum.
    uint32_t r = 0;
    for (uint32_t s = 0; s < nb0 && r < nb1; ++s) {
        const uint32_t i0 = rank0[s];
        while (r < nb1 && key1[rank1[r]] < key0[i0]) ++r;
        if (r >= nb1 || !array0[i0]) continue;
        const fx32 max0 = array0[i0]->GetBoundVolume()->GetMax(a0);
        for (uint32_t t = r; t < nb1; ++t) {
            const uint32_t i1 = rank1[t];
            // Inclusive, like the complete sweep: a set-1 minimum equal to max0 is still tested.
            if (max0 < key1[i1]) break;
            if (array1[i1] && test(array0[i0], array1[i1])) {
                // Indices are appended in pairs, the set-0 index first, each one into its own
                // array.
                pairs.Add(i0);
                pairs.Add(i1);
            }
        }
    }
    // Set 1 against set 0: pairs whose set-0 minimum is strictly greater.
    uint32_t p = 0;
    for (uint32_t s = 0; s < nb1 && p < nb0; ++s) {
        const uint32_t i1 = rank1[s];
        while (p < nb0 && key0[rank0[p]] <= key1[i1]) ++p;
        if (p >= nb0 || !array1[i1]) continue;
        const fx32 max1 = array1[i1]->GetBoundVolume()->GetMax(a0);
        for (uint32_t t = p; t < nb0; ++t) {
            const uint32_t i0 = rank0[t];
            if (max1 < key0[i0]) break;
            if (array0[i0] && test(array0[i0], array1[i1])) {
                pairs.Add(i0);
                pairs.Add(i1);
            }
        }
    }
    return true;
}

bool BruteForceCompleteBoxTest(uint32_t nb, const CollisionMeta** array, Pairs& pairs) {
    if (nb == 0 || !array) return false;
    for (uint32_t i = 0; i < nb; ++i) {
        if (!array[i]) continue;
        for (uint32_t j = i + 1; j < nb; ++j) {
            // Each unordered pair is tested once (j > i) on all three axes. Pairs come out in
            // index order, so the result can be compared with the pruning's.
            if (array[j] && overlaps(array[i], array[j])) {
                pairs.Add(i);
                pairs.Add(j);
            }
        }
    }
    return true;
}

bool BruteForceBipartiteBoxTest(uint32_t nb0, const CollisionMeta** array0, uint32_t nb1,
                                const CollisionMeta** array1, Pairs& pairs) {
    if (!array0 || !array1 || nb0 == 0 || nb1 == 0) return false;
    for (uint32_t i = 0; i < nb0; ++i) {
        if (!array0[i]) continue;
        for (uint32_t j = 0; j < nb1; ++j) {
            if (array1[j] && overlaps(array0[i], array1[j])) {
                pairs.Add(i);
                pairs.Add(j);
            }
        }
    }
    return true;
}

uint32_t FindRunningIndex(uint32_t& index, const int32_t* keys, const uint32_t* ranks, int32_t last, int32_t value) {
    int32_t first = static_cast<int32_t>(index);
    int32_t bound = last;
    if (first > bound) return static_cast<uint32_t>(first);
    do {
        // The sum is taken in 64 bits so that first + bound cannot overflow.
        const int32_t middle = static_cast<int32_t>((static_cast<int64_t>(first) + bound) >> 1);
        index = static_cast<uint32_t>(middle);
        // Keys read in rank order must be ascending over the searched range. Example: keys 1, 3,
        // 5, index 0, last 2, value 4: middle 1 (3 < 4) makes first 2; middle 2 (5 not < 4) makes
        // bound 1. The search returns 2 with index 2.
        if (keys[ranks[middle]] < value) first = middle + 1;
        else bound = middle - 1;
    } while (first <= bound);
    return static_cast<uint32_t>(first);
}

void ReleasePruningSorters() {
    // Each pointer is reset to null, so a later pruning call builds a fresh sorter and a second
    // release deletes nothing.
    delete gBipartitePruningSorter1;
    gBipartitePruningSorter1 = nullptr;
    delete gBipartitePruningSorter0;
    gBipartitePruningSorter0 = nullptr;
    delete gCompletePruningSorter;
    gCompletePruningSorter = nullptr;
}

}  // namespace OPC
