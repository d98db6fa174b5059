// The box tables: corner pairs of the twelve edges, edge and vertex normals,
// and the silhouette corner lists by eye region.
#include "General/Collision/Opcode/Ice/IceBoxTables.h"

namespace OPC {

namespace {
// With one unit being 1/4096 (as EPSILON2's value 1 shows), two S2 components give a length of
// about 0.9998.
constexpr fx32 S2 = 2896;  // 1 / sqrt(2)
// Three S3 components give a length of about 1.0001 in the same units.
constexpr fx32 S3 = 2365;  // 1 / sqrt(3)
// Only the first n bytes of an outline row are read as corners, so these filler slots are never
// used as indices.
constexpr uint8_t X = 255;
}  // namespace

// Edge e joins corners gBoxEdges[2e] and gBoxEdges[2e+1], numbered as in AABB::ComputePoints. For
// example, edge 0 joins corners 0 and 1, which share min y and min z.
const uint32_t gBoxEdges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 7, 6, 6, 5, 5, 4, 4, 7, 1, 5, 6, 2, 3, 7, 4, 0};

// Entry e matches edge e. Edge 0 lies at min y and min z, so its normal (0, -S2, -S2) points
// toward both.
const Point gBoxEdgeNormals[12] = {
    {0, -S2, -S2}, {S2, 0, -S2}, {0, S2, -S2}, {-S2, 0, -S2}, {0, S2, S2},  {S2, 0, S2},
    {0, -S2, S2},  {-S2, 0, S2}, {S2, -S2, 0}, {S2, S2, 0},   {-S2, S2, 0}, {-S2, -S2, 0},
};

// Entry k points away from corner k: corner 1 (max x, min y, min z) gets (S3, -S3, -S3).
const Point gBoxVertexNormals[8] = {
    {-S3, -S3, -S3}, {S3, -S3, -S3}, {S3, S3, -S3}, {-S3, S3, -S3},
    {-S3, -S3, S3},  {S3, -S3, S3},  {S3, S3, S3},  {-S3, S3, S3},
};

// Rows whose code sets both bits of one axis, and row 0 for an eye inside, have count 0. Rows with
// one axis bit list four corners; rows with two or three list six.
const uint8_t gIndexList[64][8] = {
    {X, X, X, X, X, X, X, 0}, {0, 4, 7, 3, X, X, X, 4}, {1, 2, 6, 5, X, X, X, 4}, {X, X, X, X, X, X, X, 0},
    {0, 1, 5, 4, X, X, X, 4}, {0, 1, 5, 4, 7, 3, X, 6}, {0, 1, 2, 6, 5, 4, X, 6}, {X, X, X, X, X, X, X, 0},
    {2, 3, 7, 6, X, X, X, 4}, {0, 4, 7, 6, 2, 3, X, 6}, {1, 2, 3, 7, 6, 5, X, 6}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
    {0, 3, 2, 1, X, X, X, 4}, {0, 4, 7, 3, 2, 1, X, 6}, {0, 3, 2, 6, 5, 1, X, 6}, {X, X, X, X, X, X, X, 0},
    {0, 3, 2, 1, 5, 4, X, 6}, {1, 5, 4, 7, 3, 2, X, 6}, {0, 3, 2, 6, 5, 4, X, 6}, {X, X, X, X, X, X, X, 0},
    {0, 3, 7, 6, 2, 1, X, 6}, {0, 4, 7, 6, 2, 1, X, 6}, {0, 3, 7, 6, 5, 1, X, 6}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
    {4, 5, 6, 7, X, X, X, 4}, {0, 4, 5, 6, 7, 3, X, 6}, {1, 2, 6, 7, 4, 5, X, 6}, {X, X, X, X, X, X, X, 0},
    {0, 1, 5, 6, 7, 4, X, 6}, {0, 1, 5, 6, 7, 3, X, 6}, {0, 1, 2, 6, 7, 4, X, 6}, {X, X, X, X, X, X, X, 0},
    {2, 3, 7, 4, 5, 6, X, 6}, {0, 4, 5, 6, 2, 3, X, 6}, {1, 2, 3, 7, 4, 5, X, 6}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
    {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0}, {X, X, X, X, X, X, X, 0},
};

const fx32 EPSILON2 = 1;

}  // namespace OPC
