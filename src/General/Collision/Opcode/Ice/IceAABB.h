// The collision library's axis-aligned box (centre and half-sizes, fx32):
// corners, containment, merging, the box around an oriented box and the
// screen outline of a box.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class Matrix4x4;
class OBB;

class AABB {
public:
    AABB() = default;
    AABB(const Point& c, const Point& e) : mCenter(c), mExtents(e) {}

    fx32 GetMin(int axis) const { return FxSub(mCenter[axis], mExtents[axis]); }
    fx32 GetMax(int axis) const { return FxAdd(mCenter[axis], mExtents[axis]); }
    Point GetMin() const { return mCenter - mExtents; }
    Point GetMax() const { return mCenter + mExtents; }

    // Centre and extents from the corners, halved toward zero.
    void SetMinMax(const Point& min, const Point& max);
    // The box around an oriented box's eight corners.
    void CreateFrom(const OBB& box);
    bool ComputePoints(Point* pts) const;
    const Point* GetVertexNormals() const;
    const uint32_t* GetEdges() const;
    const Point* GetEdgeNormals() const;
    bool IsInside(const AABB& box) const;
    void MakeCube(AABB& cube) const;
    void Add(const AABB& b);
    // The silhouette corners seen from eye (null and n = 0 from inside).
    const uint8_t* ComputeOutline(const Point& eye, int& n) const;
    // Signed screen area of the silhouette; -1.0 when there is none.
    fx32 ComputeBoxArea(const Point& eye, const Matrix4x4& m, fx32 width, fx32 height, int& n) const;
    void DebugDraw(bool, fx32, fx32, fx32) const {}

    Point mCenter;
    Point mExtents;
};

}  // namespace OPC
