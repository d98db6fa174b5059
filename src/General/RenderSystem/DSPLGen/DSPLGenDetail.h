// Helpers shared by the generator's passes: ranges in sort order, the
// triangles of a range and the face-normal test.
#pragma once
#include <vector>

#include "General/RenderSystem/DSPLGen/DSPLGen.h"

namespace DSPLGen::detail {

// Indices of the ranges in the order of the current sort function.
std::vector<size_t> sortedOrderOf(const std::vector<AttributeRange>& ranges);
// The triangles of the range's part of indices (a strip alternates its
// winding), skipping degenerate ones and ones already in the table.
std::vector<Triangle> collectTriangles(const AttributeRange& r, const std::vector<uint16_t>& indices,
                                       TriangleHashTable& seen);
// The face normal of the triangle over the vertices is at least 1e-5 long.
bool hasArea(const Triangle& t, const std::vector<MeshVertex>& vertices);
// Removes ranges with no indices.
void dropEmptyRanges(std::vector<AttributeRange>& ranges);
inline uint32_t addTo(VertexHashHelper& h, const MeshVertex& v) { return h.addVertex(VertexHashHelper::HashVertex(v), &v); }

}  // namespace DSPLGen::detail
