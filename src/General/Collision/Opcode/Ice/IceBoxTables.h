// Constant tables shared by the box types: corner edges, edge and vertex
// normals, and the outline list that gives a box's silhouette corners as seen
// from each of the 27 regions around it.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

extern const uint32_t gBoxEdges[24];
extern const Point gBoxEdgeNormals[12];
extern const Point gBoxVertexNormals[8];
// Row code: bit 0 eye.x < min.x, 1 eye.x > max.x, 2 and 3 for y, 4 and 5 for z.
// Byte 7 is the corner count n, bytes 0..n-1 the corners, the rest 255.
extern const uint8_t gIndexList[64][8];
// Exported precision constant (1/4096).
extern const fx32 EPSILON2;

}  // namespace OPC
