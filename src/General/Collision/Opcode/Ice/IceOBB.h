// The collision library's oriented box: centre, half-sizes along the local
// axes and a rotation whose rows are those axes in world space.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/Ice/IceMatrix3x3.h"
#include "General/Collision/Opcode/Ice/IcePoint.h"

namespace OPC {

class AABB;
class LSS;
class Matrix4x4;
class Plane;

class OBB {
public:
    OBB() = default;
    OBB(const Point& c, const Point& e, const Matrix3x3& r) : mCenter(c), mExtents(e), mRot(r) {}

    void Create(const AABB& box, const Matrix4x4& m);
    // The eight corners, centre +- A0 +- A1 +- A2 by the corner table.
    bool ComputePoints(Point* pts) const;
    bool ComputeVertexNormals(Point* pts) const;
    const uint32_t* GetEdges() const;
    const Point* GetLocalEdgeNormals() const;
    void ComputeWorldEdgeNormal(unsigned edgeIndex, Point& worldNormal) const;
    bool ComputePlanes(Plane* planes) const;
    bool ContainsPoint(const Point& p) const;
    void ComputeLSS(LSS& lss) const;
    // True when this box lies within box.
    bool IsInside(const OBB& box) const;
    void DebugDraw(bool, fx32, fx32, fx32) const {}

    Point mCenter;
    Point mExtents;
    Matrix3x3 mRot;
};

}  // namespace OPC
