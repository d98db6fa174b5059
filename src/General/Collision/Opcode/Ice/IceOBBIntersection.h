// Separating-axis overlap test of two oriented boxes in fx32: the six face
// axes and, when asked, the nine normalised edge-pair axes. Touching boxes
// overlap.
#pragma once
#include "General/Collision/Opcode/Ice/IceOBB.h"

namespace OPC {

bool TestIntersection(const OBB& a, const OBB& b, bool fullTest);

}  // namespace OPC
