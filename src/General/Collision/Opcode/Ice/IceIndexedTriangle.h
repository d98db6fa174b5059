// The collision library's triangle of three references into a vertex array
// that each query is given: geometry over the referenced vertices, and the
// reference bookkeeping (edges, opposite vertices, replacement).
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/Ice/IcePoint.h"
#include "General/Collision/Opcode/Ice/IceTriangle.h"

namespace OPC {

class IndexedTriangle {
public:
    static constexpr uint32_t kInvalidRef = 0xFFFFFFFFu;
    static constexpr uint8_t kNoEdge = 255;

    IndexedTriangle() = default;
    IndexedTriangle(uint32_t r0, uint32_t r1, uint32_t r2) : mRef{r0, r1, r2} {}

    void Flip();
    // Geometry over verts[r0], verts[r1], verts[r2]; a null array leaves the
    // output untouched and answers 0 or false.
    void Center(const Point* verts, Point& center) const;
    void DenormalizedNormal(const Point* verts, Point& normal) const;
    void Normal(const Point* verts, Point& normal) const;
    void CenteredNormal(const Point* verts, Point& normal) const;
    fx32 Area(const Point* verts) const;
    fx32 Perimeter(const Point* verts) const;
    fx32 Compacity(const Point* verts) const;
    fx32 MaxEdgeLength(const Point* verts) const;
    fx32 MinEdgeLength(const Point* verts) const;
    void ComputePoint(const Point* verts, fx32 u, fx32 v, Point& pt, uint32_t* nearest = nullptr) const;
    void RandomPoint(const Point* verts, Point& random) const;
    bool IsVisible(const Point* verts, const Point& source) const;
    bool BackfaceCulling(const Point* verts, const Point& source) const;
    fx32 ComputeOcclusionPotential(const Point* verts, const Point& view) const;
    fx32 Angle(const IndexedTriangle& other, const Point* verts) const;

    bool ReplaceVertex(uint32_t oldRef, uint32_t newRef);
    bool IsDegenerate() const;
    bool HasVertex(uint32_t ref) const;
    bool HasVertex(uint32_t ref, uint32_t* pos) const;
    // Edge 0 joins r0 and r1, edge 1 r0 and r2, edge 2 r1 and r2.
    uint8_t FindEdge(uint32_t a, uint32_t b) const;
    uint32_t OppositeVertex(uint32_t a, uint32_t b) const;
    void GetVRefs(uint8_t edge, uint32_t& first, uint32_t& second, uint32_t& opposite) const;
    bool Equal(const IndexedTriangle& other) const;

    uint32_t mRef[3];

private:
    Triangle Resolve(const Point* verts) const;
};

}  // namespace OPC
