// Overlap tests between query entities: box against box (local boxes), and
// the separating-axis tests that keep the relative rotation in one matrix,
// widen every projected radius by 4 (0.001) and skip the edge axes for
// nearly parallel boxes. Touching counts as overlap.
#pragma once
#include "General/Collision/Opcode/CollisionQueries/OPC_BoxEntities.h"
#include "General/Collision/Opcode/Ice/IceAABB.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"

namespace OPC {

bool TestOverlap(const AABB& a, const AABB& b);
bool TestOverlap(const CAABB& a, const CAABB& b);
// A is the moved box of a, B the placed box of b.
bool TestOverlap(const CAABB& a, const COBB& b, bool full);
bool TestOverlap(const COBB& a, const COBB& b, bool full);
// The widened separating-axis test of two oriented boxes.
bool TestOverlap(const OBB& a, const OBB& b, bool full);

}  // namespace OPC
