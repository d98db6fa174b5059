// Separating-axis overlap test of two oriented boxes in fx32: the six face
// axes and, when asked, the nine normalised edge-pair axes. Touching boxes
// overlap.
#pragma once
#include "General/Collision/Opcode/Ice/IceOBB.h"

namespace OPC {

// The two boxes projected on one axis: the centre distance d and the radii.
// The axis separates them when d > rA + rB (wrapping sum, signed compare).
struct OBBAxisProjection {
    bool Separates() const { return d > FxAdd(rA, rB); }
    fx32 d, rA, rB;
};

OBBAxisProjection ProjectOnAxis(const OBB& a, const OBB& b, const Point& axis);
// Row i of a's rotation crossed with row j of b's, normalised (zero for parallel rows).
Point EdgePairAxis(const OBB& a, const OBB& b, int i, int j);

bool TestIntersection(const OBB& a, const OBB& b, bool fullTest);

}  // namespace OPC
