// Free geometric helpers of the collision units: the side of a plane a point
// lies on and the distance from a point to a segment in space.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

// (p - planePoint) . normal >= 0.
Boolean gIsPointAbovePlane(const VecFx32& p, const VecFx32& planePoint, const VecFx32& normal);
// Distance from p to the segment a-b (a zero-length segment is the point a).
int32_t gCalculateDistanceToLineSegement(const Vector3Fx& a, const Vector3Fx& b, const Vector3Fx& p);
