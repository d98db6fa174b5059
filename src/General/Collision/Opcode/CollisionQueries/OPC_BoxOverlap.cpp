// Box overlap tests with a widened relative rotation.
#include "General/Collision/Opcode/CollisionQueries/OPC_BoxOverlap.h"

namespace OPC {

namespace {

// The widening is added to every absolute rotation term in AR, so each projected radius grows
// slightly and boxes that only touch still count as overlapping.
constexpr fx32 kWiden = 4;          // 0.001
constexpr fx32 kNearlyOne = 4091;   // beyond this two axes count as parallel

// Uses the same centre and extents with an identity rotation, so a moved axis-aligned box can go
// through the oriented-box test.
OBB asOrientedBox(const AABB& box) {
    OBB b;
    b.mCenter = box.mCenter;
    b.mExtents = box.mExtents;
    b.mRot.Identity();
    return b;
}

}  // namespace

// The boxes are apart on an axis only when the centre gap is strictly larger than the summed
// extents, so touching faces count as overlap.
bool TestOverlap(const AABB& a, const AABB& b) {
    for (int k = 0; k < 3; ++k)
        if (FxAbs(FxSub(a.mCenter[k], b.mCenter[k])) > FxAdd(a.mExtents[k], b.mExtents[k])) return false;
    return true;
}

// This pairing compares the stored local boxes as they are; neither position is added.
bool TestOverlap(const CAABB& a, const CAABB& b) { return TestOverlap(a.mLocalBox, b.mLocalBox); }

bool TestOverlap(const CAABB& a, const COBB& b, bool full) { return TestOverlap(asOrientedBox(a.MovedBox()), b.PlacedBox(), full); }

bool TestOverlap(const COBB& a, const COBB& b, bool full) { return TestOverlap(a.PlacedBox(), b.PlacedBox(), full); }

bool TestOverlap(const OBB& a, const OBB& b, bool full) {
    // R[i][j] is the dot product of row i of A's rotation with row j of B's. AR holds the widened
    // absolute values and is used for every radius.
    fx32 R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = a.mRot.GetRow(i) | b.mRot.GetRow(j);
            AR[i][j] = FxAdd(FxAbs(R[i][j]), kWiden);
        }
    }
    const Point d = b.mCenter - a.mCenter;
    fx32 T[3];
    // T is the centre offset expressed on A's three axes.
    for (int i = 0; i < 3; ++i) T[i] = d | a.mRot.GetRow(i);
    const Point& eA = a.mExtents;
    const Point& eB = b.mExtents;
    // These are A's face axes. A's extent plus B's extents projected through AR are compared with
    // the offset along the axis.
    for (int i = 0; i < 3; ++i) {
        fx32 r = eA[i];
        for (int j = 0; j < 3; ++j) r = FxAdd(r, FxMul(eB[j], AR[i][j]));
        if (FxAbs(T[i]) > r) return false;
    }
    // These are B's face axes. The offset is carried over through column j of R, and the radius
    // comes from A's extents through AR.
    for (int j = 0; j < 3; ++j) {
        fx32 t = 0, r = eB[j];
        for (int i = 0; i < 3; ++i) {
            t = FxAdd(t, FxMul(T[i], R[i][j]));
            r = FxAdd(r, FxMul(eA[i], AR[i][j]));
        }
        if (FxAbs(t) > r) return false;
    }
    // Without full, only the six face axes decide the result.
    if (!full) return true;
    // With any axis pair nearly parallel, the edge cross products nearly vanish, so the boxes are
    // reported as overlapping once the face tests pass.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (FxAbs(R[i][j]) > kNearlyOne) return true;
    // These are the nine edge axes, formed from A's axis i crossed with B's axis j, with the index
    // pairs rotating cyclically.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const fx32 t = FxSub(FxMul(T[i2], R[i1][j]), FxMul(T[i1], R[i2][j]));
            const fx32 rA = FxAdd(FxMul(eA[i1], AR[i2][j]), FxMul(eA[i2], AR[i1][j]));
            const fx32 rB = FxAdd(FxMul(eB[j1], AR[i][j2]), FxMul(eB[j2], AR[i][j1]));
            if (FxAbs(t) > FxAdd(rA, rB)) return false;
        }
    }
    return true;
}

}  // namespace OPC
