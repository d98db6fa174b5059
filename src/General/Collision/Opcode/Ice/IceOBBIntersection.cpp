// The oriented-box overlap test: projections with rounded products and
// wrapping sums, no epsilon, the first separating axis ends the test.
#include "General/Collision/Opcode/Ice/IceOBBIntersection.h"

namespace OPC {

namespace {

// Projected radius of a box on axis: sum of |row_k . axis| extent_k.
fx32 projectedRadius(const OBB& box, const Point& axis) {
    fx32 r = 0;
    for (int k = 0; k < 3; ++k) r = FxAdd(r, FxMul(FxAbs(box.mRot.GetRow(k) | axis), box.mExtents[k]));
    return r;
}

bool separates(const Point& t, const Point& axis, fx32 rA, fx32 rB) { return FxAbs(t | axis) > FxAdd(rA, rB); }

}  // namespace

bool TestIntersection(const OBB& a, const OBB& b, bool fullTest) {
    const Point t = b.mCenter - a.mCenter;
    for (int k = 0; k < 3; ++k) {
        const Point axis = a.mRot.GetRow(k);
        if (separates(t, axis, a.mExtents[k], projectedRadius(b, axis))) return false;
    }
    for (int k = 0; k < 3; ++k) {
        const Point axis = b.mRot.GetRow(k);
        if (separates(t, axis, projectedRadius(a, axis), b.mExtents[k])) return false;
    }
    if (!fullTest) return true;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Point axis = PointCross(a.mRot.GetRow(i), b.mRot.GetRow(j));
            axis.Normalize();  // parallel rows give the zero axis, which never separates
            if (separates(t, axis, projectedRadius(a, axis), projectedRadius(b, axis))) return false;
        }
    }
    return true;
}

}  // namespace OPC
