// VORTriangle3D: a triangle in space with its unit normal: point-in-triangle
// tests on the ground plane and in space, the plane height under a point and
// the crossing of a line with the plane. Road faces and ramp slopes use it.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

class VORTriangle3D {
public:
    VORTriangle3D() = default;

    // Corners, and the normal := unit (V1 - V0) x (V2 - V0).
    void set(const Vector3Fx& v0, const Vector3Fx& v1, const Vector3Fx& v2);

    // p inside on x/z, exact integer edge functions; a zero edge function
    // counts as inside; a triangle with a corner at the origin holds nothing.
    bool IsPointInSide2D(const Vector3Fx& p) const;
    // Barycentric test in space.
    Boolean isPointInsideFast(const Vector3Fx& p) const;
    // Same-side test against each edge; a corner itself is inside.
    Boolean isPointInside(const Vector3Fx& p) const;
    Boolean isOnSameSide(const Vector3Fx& p1, const Vector3Fx& p2, const Vector3Fx& a, const Vector3Fx& b) const;
    // The y of the triangle's plane at p's x and z; 0 for an upright plane.
    int32_t getHeightOfPlaneWithVerticalLine(const Vector3Fx& p) const;
    // The point where the line through point along direction meets the
    // plane; False for a line parallel to it.
    Boolean getIntersectionOfPlaneWithLine(const Vector3Fx& point, const Vector3Fx& direction, Vector3Fx& out) const;

    Vector3Fx mV0;
    Vector3Fx mV1;
    Vector3Fx mV2;
    Vector3Fx mNormal;
};
