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

}  // namespace

OBBAxisProjection ProjectOnAxis(const OBB& a, const OBB& b, const Point& axis) {
    const Point t = b.mCenter - a.mCenter;
    return OBBAxisProjection{FxAbs(t | axis), projectedRadius(a, axis), projectedRadius(b, axis)};
}

Point EdgePairAxis(const OBB& a, const OBB& b, int i, int j) {
    Point axis = PointCross(a.mRot.GetRow(i), b.mRot.GetRow(j));
    return axis.Normalize();
}

bool TestIntersection(const OBB& a, const OBB& b, bool fullTest) {
    const Point t = b.mCenter - a.mCenter;
    // On a face axis the box's own radius is its extent (rows are unit
    // vectors); only the other box is projected.
    for (int k = 0; k < 3; ++k) {
        const Point axis = a.mRot.GetRow(k);
        if (OBBAxisProjection{FxAbs(t | axis), a.mExtents[k], projectedRadius(b, axis)}.Separates()) return false;
    }
    for (int k = 0; k < 3; ++k) {
        const Point axis = b.mRot.GetRow(k);
        if (OBBAxisProjection{FxAbs(t | axis), projectedRadius(a, axis), b.mExtents[k]}.Separates()) return false;
    }
    if (!fullTest) return true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (ProjectOnAxis(a, b, EdgePairAxis(a, b, i, j)).Separates()) return false;
    return true;
}

}  // namespace OPC
