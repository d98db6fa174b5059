// Box pruning: every overlapping pair of entity world boxes found by sorting
// the boxes' minima along one axis and sweeping (complete: within one set,
// filling the entities' touched lists; bipartite: across two sets, into a
// pair list), the brute-force tests they are checked against, and the
// sorters the pruning keeps between calls. Null entities take no part.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/Collision/Opcode/Ice/IceContainer.h"
#include "General/Collision/Opcode/Ice/IceRadixSort.h"

namespace OPC {

// The sort axis, then the two axes tested after it (0 x, 1 y, 2 z).
struct Axes {
    Axes(uint32_t a0, uint32_t a1, uint32_t a2) : mAxis0(a0), mAxis1(a1), mAxis2(a2) {}
    uint32_t mAxis0, mAxis1, mAxis2;
};

extern RadixSort* gCompletePruningSorter;
extern RadixSort* gBipartitePruningSorter0;
extern RadixSort* gBipartitePruningSorter1;

// Empties the touched lists of array[0..nb-1] and refills them with every
// overlapping pair (touching counts). False, touching nothing, for nb 0 or a
// null array.
bool CompleteBoxPruning(uint32_t nb, const CollisionMeta** array, const Axes& axes);
// Appends to pairs every (i, j), i into array0 and j into array1, whose boxes overlap.
bool BipartiteBoxPruning(uint32_t nb0, const CollisionMeta** array0, uint32_t nb1, const CollisionMeta** array1,
                         Pairs& pairs, const Axes& axes);
bool BruteForceCompleteBoxTest(uint32_t nb, const CollisionMeta** array, Pairs& pairs);
bool BruteForceBipartiteBoxTest(uint32_t nb0, const CollisionMeta** array0, uint32_t nb1,
                                const CollisionMeta** array1, Pairs& pairs);
// Halving search, in rank order, for the first position whose key is not
// below value; index receives the last middle visited.
uint32_t FindRunningIndex(uint32_t& index, const int32_t* keys, const uint32_t* ranks, int32_t last, int32_t value);
// Frees the three pruning sorters.
void ReleasePruningSorters();

// Inclusive overlap of two world boxes on one axis (centre distance against
// the sum of the extents).
inline bool OverlapOnAxis(const AABB& a, const AABB& b, uint32_t axis) {
    return FxAbs(FxSub(a.mCenter[axis], b.mCenter[axis])) <= FxAdd(a.mExtents[axis], b.mExtents[axis]);
}

}  // namespace OPC
