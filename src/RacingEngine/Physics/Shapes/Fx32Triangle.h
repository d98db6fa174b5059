// Fx32Triangle: a plain triangle of three points in space: its normal, a
// distance-based inside test, the projection of a point on its plane and
// its edges.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Fx32Triangle {
public:
    Fx32Triangle() = default;
    Fx32Triangle(const Vector3Fx& v0, const Vector3Fx& v1, const Vector3Fx& v2) : mVertex{v0, v1, v2} {}

    // n = (V1 - V0) x (V2 - V0), not normalised.
    static void sGetTriangleNormal(const Fx32Triangle& t, VecFx32& n);
    void computeNormal(VecFx32& n) const { sGetTriangleNormal(*this, n); }
    // p is no farther from any corner than the shortest edge length test allows.
    Boolean isPointInTriangle(Vector3Fx& p) const;
    Boolean isPointInTriangle(const Vector3Fx& p) const;
    // p projected on the triangle's plane; distance receives its signed
    // distance to the plane (0 for a degenerate triangle).
    Vector3Fx computeProjectionPointOnPlane(Vector3Fx& p, int32_t& distance);
    // Edge index (0..2, asserted): start = vertex index, edge = next vertex - start.
    void getEdge(VecFx32& start, VecFx32& edge, int index) const;
    void getEdgeVector(VecFx32& edge, int index) const;
    // Corner index (0..2, asserted) := v.
    void setPoint(int index, const Vector3Fx& v);

    Vector3Fx mVertex[3];
};
