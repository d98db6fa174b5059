// Line2D: an unbounded line on the track plane (a point and a direction),
// with the side test, the foot of a perpendicular and line crossings.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector2Fx.h"

class Line2D {
public:
    Line2D() : mPoint(0, 0), mDirection(4096, 0) {}
    Line2D(const Vector2Fx& point, const Vector2Fx& direction) : mPoint(point), mDirection(direction) {}

    // 4096 when p lies on the left of the line (looking along the
    // direction), 0 on it, -4096 on its right.
    int32_t getPointOrientation(const Vector2Fx& p) const;
    // Foot of the perpendicular from p (unit direction assumed) and the
    // distance from p to it.
    int32_t computeDistance(const Vector2Fx& p, Vector2Fx& foot) const;
    // Foot of the perpendicular with the direction made unit length first.
    Vector2Fx getClosestPoint(const Vector2Fx& p) const;
    // t = (p - point) . direction.
    void closestPoint(const Vector2Fx& p, int32_t& t) const;
    Boolean computeIntersection(const Line2D& other, Vector2Fx& point) const;
    // Crossing with the line through p1 and p2, accepted only strictly
    // between them.
    Boolean computeIntersectionLimited(const Vector2Fx& p1, const Vector2Fx& p2, Vector2Fx& point) const;

    Vector2Fx mPoint;
    Vector2Fx mDirection;
};
